#pragma once
// Which HID backend a program uses: the real hidraw nodes, or the simulated mouse when the
// environment says QUILLET_DEVICE=simulated (QUILLET_DEVICE_STATE=FILE keeps its state in FILE).

#include <memory>

#include "platform/hid/HidBackend.h"
#include "platform/hid/SimulatedMouse.h"

namespace quillet::hid {

struct BackendSelection {
    std::shared_ptr<HidBackend> backend;
    std::shared_ptr<SimulatedMouse> simulated;  // the same object as backend, or null for hidraw
};

BackendSelection SelectBackend();

}  // namespace quillet::hid

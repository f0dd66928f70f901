#pragma once
// Which HID backend a program uses: the real hidraw nodes, or the simulated mouse when the
// environment says QUILLET_DEVICE=simulated (QUILLET_DEVICE_STATE=FILE keeps its state in FILE).
// QUILLET_HIDRAW_ROOT=DIR looks for the hidraw nodes in DIR/sys and DIR/dev instead of the
// machine's (a test tree).

#include <memory>
#include <string>

#include "platform/deviceio/hid/HidBackend.h"
#include "device/sim/SimulatedMouse.h"

namespace quillet::device {

struct BackendSelection {
    std::shared_ptr<deviceio::HidBackend> backend;
    std::shared_ptr<SimulatedMouse> simulated;  // the same object as backend, or null for hidraw
};

BackendSelection SelectBackend();
// QUILLET_HIDRAW_ROOT, or empty for the machine's own folders.
std::string HidrawRoot();

}  // namespace quillet::device

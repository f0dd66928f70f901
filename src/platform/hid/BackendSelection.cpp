#include "platform/hid/BackendSelection.h"

#include <cstdlib>
#include <string>

#include "platform/hid/HidrawBackend.h"

namespace quillet::hid {

BackendSelection SelectBackend()
{
    BackendSelection out;
    const char* device = std::getenv("QUILLET_DEVICE");
    if (device && std::string(device) == "simulated") {
        const char* state = std::getenv("QUILLET_DEVICE_STATE");
        out.simulated = std::make_shared<SimulatedMouse>(state ? state : "");
        out.backend = out.simulated;
    } else {
        out.backend = std::make_shared<HidrawBackend>();
    }
    return out;
}

}  // namespace quillet::hid

#include "device/BackendSelection.h"

#include <cstdlib>
#include <string>

#include "platform/deviceio/hid/HidrawBackend.h"

namespace quillet::device {

std::string HidrawRoot()
{
    const char* root = std::getenv("QUILLET_HIDRAW_ROOT");
    return root ? root : "";
}

BackendSelection SelectBackend()
{
    BackendSelection out;
    const char* device = std::getenv("QUILLET_DEVICE");
    if (device && std::string(device) == "simulated") {
        const char* state = std::getenv("QUILLET_DEVICE_STATE");
        out.simulated = std::make_shared<SimulatedMouse>(state ? state : "");
        out.backend = out.simulated;
    } else if (const std::string root = HidrawRoot(); !root.empty()) {
        out.backend = std::make_shared<deviceio::HidrawBackend>(root + "/sys", root + "/dev");
    } else {
        out.backend = std::make_shared<deviceio::HidrawBackend>();
    }
    return out;
}

}  // namespace quillet::device

#pragma once
// The kernel's names of our mouse's input devices, as X servers and desktops name them too.

#include <string>
#include <vector>

namespace quillet::platform {

// Reads <sysRoot>/class/input/input*/{name,id/vendor,id/product}; each name once.
std::vector<std::string> OurInputDeviceNames(const std::string& sysRoot = "/sys");

}  // namespace quillet::platform

#pragma once
// Which input devices are our mouse, as desktops list them (USB vendor and product ids).

#include <cstdint>

namespace quillet::platform {

inline bool IsOurMouse(uint32_t vendor, uint32_t product)
{
    return (vendor == 0x3938 || vendor == 0x1B80) && (product == 0x1101 || product == 0xB412);
}

}  // namespace quillet::platform

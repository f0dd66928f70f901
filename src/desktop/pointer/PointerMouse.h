#pragma once
// Which input devices are our mouse, as desktops list them (USB vendor and product ids).

#include "device/identity/DeviceIdentity.h"

#include <cstdint>

namespace quillet::platform {

inline bool IsOurMouse(uint32_t vendor, uint32_t product)
{
    return device::IsOurMouse(vendor, product);
}

}  // namespace quillet::platform

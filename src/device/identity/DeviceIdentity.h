#pragma once
// Which USB devices are our mouse: the one place of its ids. The build reads the four lines
// below to write the udev rule, the metainfo's hardware list and the run script's check
// (cmake/DeviceIdentity.cmake): keep their form.

#include <cstdint>

namespace quillet::device {

// The mouse reports either vendor id with either product id, in any pairing.
inline constexpr uint16_t kVendorId = 0x3938;
inline constexpr uint16_t kProductId = 0x1101;
inline constexpr uint16_t kAlternativeVendorId = 0x1B80;
inline constexpr uint16_t kAlternativeProductId = 0xB412;

// Wide arguments: an id a desktop or the kernel reports out of range never matches by truncation.
inline constexpr bool IsOurMouse(uint32_t vendor, uint32_t product)
{
    return (vendor == kVendorId || vendor == kAlternativeVendorId) &&
           (product == kProductId || product == kAlternativeProductId);
}

}  // namespace quillet::device

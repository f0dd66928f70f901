#pragma once
// What a profile's pointer settings mean for the session: the values are derived exactly as
// the classic desktop mouse settings take them, then recorded and handed to the desktop.

#include <cstdint>
#include <string>

namespace quillet::platform {

// One notch scrolls a whole screen.
inline constexpr uint32_t kWheelScrollPage = 0xFFFFFFFF;

struct PointerValues {
    int doubleClickMs = 680;        // 1000 - 80 x double-click speed
    int threshold1 = 0;             // 6 with enhanced precision, else 0
    int threshold2 = 0;             // 10 with enhanced precision, else 0
    int acceleration = 0;           // 1 with enhanced precision, else 0
    int pointerSpeed = 10;          // 2 x pointer speed (2..20)
    uint32_t wheelScrollLines = 3;  // the wheel speed, or kWheelScrollPage

    bool operator==(const PointerValues&) const = default;
};

// From a profile's double-click speed, pointer speed, enhanced precision, wheel speed and
// wheel-scrolls-pages flag.
PointerValues DerivePointerValues(int doubleClickSpeed, int mouseSpeed, int enhance, int wheelSpeed,
                                  int wheelPage);

// The record of what was applied last: section "Mouse" of the file "Pointer" in the store folder,
// with the registry-style texts ("DoubleClickSpeed", "MouseSpeed", "MouseThreshold1",
// "MouseThreshold2") and "PointerSpeed", "WheelScrollLines", "Desktop".
bool RecordPointerValues(const std::string& path, const PointerValues& values, const std::string& desktop);
// Reads a record back (defaults for missing keys).
PointerValues ReadRecordedPointerValues(const std::string& path);
// Default record path: <store folder>/Pointer.
std::string PointerRecordPath();

}  // namespace quillet::platform

#pragma once
// The 4-byte event of every macro, recoil pattern and button event list.

#include <array>
#include <cstddef>
#include <cstdint>

namespace quillet {

#pragma pack(push, 1)
struct MacroEvent {
    uint8_t code = 0;       // 0 ends the list; 1/2/4/8/16 mouse buttons; 255 delay; 12 recoil move
    uint8_t reserved = 0;
    uint16_t value = 0;     // 1 press / 0 release, or milliseconds for a delay (little-endian)
};
#pragma pack(pop)
static_assert(sizeof(MacroEvent) == 4);

inline constexpr std::size_t kMaxMacroEvents = 92;
using MacroEventArray = std::array<MacroEvent, kMaxMacroEvents>;  // 368 bytes
static_assert(sizeof(MacroEventArray) == 368);

namespace event_code {
inline constexpr uint8_t kEnd = 0;
inline constexpr uint8_t kLeftButton = 1;
inline constexpr uint8_t kRightButton = 2;
inline constexpr uint8_t kMiddleButton = 4;
inline constexpr uint8_t kBackButton = 8;
inline constexpr uint8_t kForwardButton = 16;
inline constexpr uint8_t kRecoilMove = 12;
inline constexpr uint8_t kDelay = 255;
}  // namespace event_code

// Number of leading events before the first zero code.
inline int CountEvents(const MacroEventArray& events)
{
    int n = 0;
    while (n < static_cast<int>(kMaxMacroEvents) && events[static_cast<std::size_t>(n)].code != 0) ++n;
    return n;
}

}  // namespace quillet

#pragma once
// What one mouse button does; also the exact bytes of its "ButtonAssigned%d" value.

#include <cstdint>

#include "events/MacroEvent.h"

namespace quillet {

#pragma pack(push, 1)
struct ButtonAssignment {
    uint8_t button = 0;         // 1..8; slot i holds button i+1
    uint8_t function = 0;       // a ButtonFunctionCode
    uint8_t eventCount = 0;
    uint8_t reserved0 = 0;
    MacroEventArray events{};
    uint8_t repeatType = 0;     // 0..3
    uint8_t repeatCount = 0;    // 0..15
    uint8_t reserved1[2] = {0, 0};
    int32_t source = -1;        // macro or pattern number the events came from; -1 none
};
#pragma pack(pop)
static_assert(sizeof(ButtonAssignment) == 380);

// Function codes with a fixed meaning in the store.
namespace fn {
inline constexpr uint8_t kMacro = 0xA6;
inline constexpr uint8_t kRecoil = 0xA7;
inline constexpr uint8_t kDisabled = 0xAB;
inline constexpr uint8_t kOneKeyFirst = 0xAC;
inline constexpr uint8_t kOneKeyLast = 0xB2;
}  // namespace fn

// A store's "ReaptType"/"ReaptTimes" as a button carries them: a type outside 0..3 becomes 0,
// a count is brought into 0..15 (the store file may hold any number).
inline uint8_t RepeatTypeFromStore(int type)
{
    return static_cast<uint8_t>(type >= 0 && type <= 3 ? type : 0);
}
inline uint8_t RepeatCountFromStore(int count)
{
    return static_cast<uint8_t>(count < 0 ? 0 : count > 15 ? 15 : count);
}

// 0xA0-0xB2, 0xC0-0xCA, 0xD0-0xD7, 0xE0-0xE6.
bool IsValidFunctionCode(int code);
// Button slots 0..7 as they leave the factory.
uint8_t FactoryFunctionCode(int slot);
// The factory state of slot i: button i+1, its factory code, no events, source -1.
ButtonAssignment FactoryButton(int slot);

}  // namespace quillet

#pragma once
// Event lists (macros, one-key macros, recoil patterns) <-> runs of button-report records.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "device/codec/ActionRecord.h"
#include "profile/ButtonAssignment.h"

namespace quillet::device {

// Byte 7 of every record of an event list; never 0.
uint8_t RepeatByte(int repeatType, int repeatCount);

// The records of a button whose function carries an event list (0xA6, 0xAC-0xB2 as a macro,
// 0xA7 as a recoil pattern); the button-number nibble is left 0 for the caller.
std::vector<ActionRecord> EncodeEventList(const ButtonAssignment& button);

// A built-in recoil pattern that the mouse holds in a changed form: it replaces the stored one.
struct PatternUpdate {
    int number = 0;          // section "BulletProfile<number>"
    int movementCount = 0;   // "BulletNum"
    MacroEventArray events{};  // "Macro"
};

// Fills `out` from a block of `length` bytes whose first record has a repeat byte.
// `stored` is the same button as last loaded from the settings file (for the source number).
// Returns the pattern write-back when the block is a changed built-in pattern.
std::optional<PatternUpdate> DecodeEventList(const uint8_t* block, std::size_t length, int slot,
                                             const ButtonAssignment& stored, ButtonAssignment& out);

// Equal for the source-number rule: same function and count, and the same code and value in
// every event slot where neither side holds a delay.
bool SameEventList(const ButtonAssignment& a, const ButtonAssignment& b);

}  // namespace quillet::device

#pragma once
// The event layout of a pattern: five events per bullet (press, 1 ms, release, interval,
// movement), the movement value holding |vertical| in its low byte and horizontal + 50 in
// its high byte.

#include <array>
#include <cstdint>
#include <span>

#include "events/MacroEvent.h"
#include "recoil/PatternRecord.h"

namespace quillet {

inline constexpr int kEventsPerBullet = 5;

// number + 2 for the presets 0..7 (the device recovers the preset from it), else the left button.
uint8_t PatternClickCode(int number);

// The array of `bulletCount` (limited to 0..8) steps; values are limited to their ranges.
MacroEventArray BuildPatternEvents(int number, int bulletCount, std::span<const BulletStep> steps);

// Events with the movement code among all 92 slots.
int CountMovementEvents(const MacroEventArray& events);

// The steps of the first `bulletCount` bullets, read back from an array.
std::array<BulletStep, kMaxBullets> ReadBulletSteps(const MacroEventArray& events, int bulletCount);

// A stored bullet count brought into 1..8.
int ClampBulletCount(int count);

}  // namespace quillet

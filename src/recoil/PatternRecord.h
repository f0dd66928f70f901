#pragma once
// A recoil pattern: per bullet a click, a wait and a pointer movement.

#include <array>
#include <string>

#include "events/MacroEvent.h"

namespace quillet {

inline constexpr int kMaxBullets = 8;

struct BulletStep {
    int interval = 0;     // 0..999 ms waited after the click
    int horizontal = 0;   // -50..50, to the right when positive
    int vertical = 0;     // -50..0 as shown; its magnitude is the downward movement
};

struct PatternRecord {
    int number = -1;      // 0..99; 0..7 are the presets
    std::string name;
    int bulletCount = 1;  // 1..8
    int repeatType = 0;   // kept as read
    int repeatCount = 0;  // always written as 0
    std::array<BulletStep, kMaxBullets> steps{};
    MacroEventArray events{};
};

}  // namespace quillet

#include "recoil/PatternEvents.h"

#include <algorithm>
#include <cstdlib>

namespace quillet {

uint8_t PatternClickCode(int number)
{
    return number >= 0 && number < kMaxBullets ? static_cast<uint8_t>(number + 2) : event_code::kLeftButton;
}

MacroEventArray BuildPatternEvents(int number, int bulletCount, std::span<const BulletStep> steps)
{
    MacroEventArray events{};
    const uint8_t click = PatternClickCode(number);
    const int count = std::min({std::max(bulletCount, 0), kMaxBullets, static_cast<int>(steps.size())});
    for (int k = 0; k < count; ++k) {
        const BulletStep& s = steps[static_cast<std::size_t>(k)];
        const auto interval = static_cast<uint16_t>(std::clamp(s.interval, 0, 999));
        const int x = std::clamp(s.horizontal, -50, 50) + 50;
        const int y = std::min(std::abs(s.vertical), 50);
        MacroEvent* e = &events[static_cast<std::size_t>(k * kEventsPerBullet)];
        e[0] = {click, 0, 1};
        e[1] = {event_code::kDelay, 0, 1};
        e[2] = {click, 0, 0};
        e[3] = {event_code::kDelay, 0, interval};
        e[4] = {event_code::kRecoilMove, 0, static_cast<uint16_t>(x * 256 + y)};
    }
    return events;
}

int CountMovementEvents(const MacroEventArray& events)
{
    return static_cast<int>(std::count_if(events.begin(), events.end(),
                                          [](const MacroEvent& e) { return e.code == event_code::kRecoilMove; }));
}

std::array<BulletStep, kMaxBullets> ReadBulletSteps(const MacroEventArray& events, int bulletCount)
{
    std::array<BulletStep, kMaxBullets> steps{};
    const int count = std::clamp(bulletCount, 0, kMaxBullets);
    for (int k = 0; k < count; ++k) {
        const MacroEvent& wait = events[static_cast<std::size_t>(k * kEventsPerBullet + 3)];
        const MacroEvent& move = events[static_cast<std::size_t>(k * kEventsPerBullet + 4)];
        steps[static_cast<std::size_t>(k)] = {wait.value, (move.value >> 8) - 50, -(move.value & 0xFF)};
    }
    return steps;
}

int ClampBulletCount(int count) { return std::clamp(count, 1, kMaxBullets); }

}  // namespace quillet

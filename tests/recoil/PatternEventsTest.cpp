#include <gtest/gtest.h>

#include <vector>

#include "recoil/PatternEvents.h"
#include "recoil/RecoilPresets.h"

namespace quillet {
namespace {

std::vector<std::pair<int, int>> Events(const MacroEventArray& events)
{
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < CountEvents(events); ++i) out.emplace_back(events[i].code, events[i].value);
    return out;
}

using Pairs = std::vector<std::pair<int, int>>;

TEST(PatternEvents, PresetsAsWrittenIntoANewStore)
{
    const struct { int number; const char* name; int magnitude; } presets[] = {
        {0, "VECTOR", 27}, {1, "UZI", 18}, {2, "TOMPSON", 30}, {3, "UNP9", 28},
        {4, "AKR", 30}, {5, "M16", 28}, {6, "SCAR-L", 22}, {7, "M4", 30},
    };
    for (const auto& p : presets) {
        const PatternRecord r = PresetRecord(p.number);
        EXPECT_EQ(r.name, p.name);
        EXPECT_EQ(r.bulletCount, 1);
        const int c = p.number + 2;
        EXPECT_EQ(Events(r.events), (Pairs{{c, 1}, {255, 1}, {c, 0}, {255, 40}, {12, 50 * 256 + p.magnitude}}))
            << p.name;
    }
    // Hand-computed: preset 3 clicks with code 5 and pulls 28 down.
    EXPECT_EQ(Events(PresetRecord(3).events), (Pairs{{5, 1}, {255, 1}, {5, 0}, {255, 40}, {12, 12828}}));
}

TEST(PatternEvents, UserPatternLayoutAndReadBack)
{
    const BulletStep steps[] = {{30, -5, -10}, {60, 4, -20}, {999, 50, -50}};
    const MacroEventArray events = BuildPatternEvents(12, 3, steps);
    EXPECT_EQ(Events(events), (Pairs{{1, 1}, {255, 1}, {1, 0}, {255, 30}, {12, 11530},
                                     {1, 1}, {255, 1}, {1, 0}, {255, 60}, {12, 13844},
                                     {1, 1}, {255, 1}, {1, 0}, {255, 999}, {12, 25650}}));
    EXPECT_EQ(CountMovementEvents(events), 3);
    const auto back = ReadBulletSteps(events, 3);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(back[k].interval, steps[k].interval);
        EXPECT_EQ(back[k].horizontal, steps[k].horizontal);
        EXPECT_EQ(back[k].vertical, steps[k].vertical);
    }
}

TEST(PatternEvents, LimitsAndClickCodes)
{
    EXPECT_EQ(PatternClickCode(0), 2);
    EXPECT_EQ(PatternClickCode(7), 9);
    EXPECT_EQ(PatternClickCode(8), 1);
    EXPECT_EQ(PatternClickCode(-1), 1);

    // Out-of-range steps are limited; a positive vertical offset counts by its magnitude.
    const BulletStep wild[] = {{5000, 80, 70}};
    EXPECT_EQ(Events(BuildPatternEvents(20, 1, wild)),
              (Pairs{{1, 1}, {255, 1}, {1, 0}, {255, 999}, {12, 100 * 256 + 50}}));
    const std::array<BulletStep, 8> eight{};
    EXPECT_EQ(CountEvents(BuildPatternEvents(20, 12, eight)), 40);
    EXPECT_EQ(CountEvents(BuildPatternEvents(20, 0, eight)), 0);

    const struct { int in, out; } counts[] = {{-1, 1}, {0, 1}, {1, 1}, {8, 8}, {9, 8}};
    for (const auto& c : counts) EXPECT_EQ(ClampBulletCount(c.in), c.out);
}

}  // namespace
}  // namespace quillet

#include "configurator/ButtonFunctionRules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace quillet;
using namespace quillet::configurator;

namespace {

// Factory codes: A0 A1 A2 D0 A4 A3 D1 00.
ProfileSettings Factory() { return ProfileSettings::Defaults(); }

struct Case {
    const char* what;
    std::vector<std::pair<int, int>> setup;   // button, code
    int button, code, subCode;
    PickStep step;
    int warning;
    int storedCode;   // the button's code afterwards
};

}  // namespace

TEST(ButtonFunctionRules, PicksFollowTheLeftButtonAndMacroCountRules)
{
    const Case cases[] = {
        {"the only left button may not lose it", {}, 0, 0xA1, 0, PickStep::Refused, 11, 0xA0},
        {"once another button has it, it may", {{1, 0xA0}}, 0, 0xA1, 0, PickStep::Assigned, 0, 0xA1},
        {"left for the only left button is fine", {}, 0, 0xA0, 0, PickStep::Assigned, 0, 0xA0},
        {"no button clicked yet", {}, -1, 0xA2, 0, PickStep::Ignored, 0, 0},
        {"the left rule comes first", {{0, 0xA2}}, -1, 0xA2, 0, PickStep::Refused, 11, 0},
        {"sub-menu entry stores the sub code", {}, 2, 0xA8, 0xC3, PickStep::Assigned, 0, 0xC3},
        {"media sub-menu", {}, 2, 0xAA, 0xE6, PickStep::Assigned, 0, 0xE6},
        {"a fifth macro button", {{1, 0xA6}, {2, 0xA7}, {3, 0xA6}, {4, 0xA7}}, 5, 0xA6, 0, PickStep::Refused, 17, 0xA3},
        {"one of the four keeps its macro choice", {{1, 0xA6}, {2, 0xA7}, {3, 0xA6}, {4, 0xA7}}, 1, 0xA6, 0,
         PickStep::ChooseMacro, 0, 0xA6},
        {"a pattern for a macro button when four others hold one", {{1, 0xA6}, {2, 0xA7}, {3, 0xA6}, {4, 0xA7}, {5, 0xA6}},
         5, 0xA7, 0, PickStep::Refused, 17, 0xA6},
        {"three others leave room", {{1, 0xA6}, {2, 0xA7}, {3, 0xA6}}, 5, 0xA7, 0, PickStep::ChoosePattern, 0, 0xA3},
        {"not a function code", {}, 2, 0xA8, 0x55, PickStep::Ignored, 0, 0xA2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProfileSettings p = Factory();
        for (auto [button, code] : c.setup) p.buttons[std::size_t(button)].function = uint8_t(code);
        const PickResult r = PickFunction(p, c.button, c.code, c.subCode);
        EXPECT_EQ(r.step, c.step);
        EXPECT_EQ(r.warning, c.warning);
        if (c.button >= 0) EXPECT_EQ(p.buttons[std::size_t(c.button)].function, c.storedCode);
    }
}

TEST(ButtonFunctionRules, AssigningClearsTheButtonsDataButChoosingKeepsIt)
{
    ProfileSettings p = Factory();
    ButtonAssignment& b = p.buttons[2];
    b.eventCount = 3;
    b.events[0] = MacroEvent{0x81, 0, 30};
    b.repeatType = 2;
    b.repeatCount = 5;
    b.source = 7;
    ButtonAssignment kept = b;

    ASSERT_EQ(PickFunction(p, 2, 0xA6, 0).step, PickStep::ChooseMacro);
    EXPECT_EQ(0, std::memcmp(&kept, &b, sizeof b)) << "a macro pick leaves the data to the selection";

    b.source = 250;
    PickFunction(p, 2, 0xA7, 0);
    EXPECT_EQ(b.source, 0) << "a source number outside 0..99 starts the selection at 0";

    ASSERT_EQ(PickFunction(p, 2, 0xA8, 0xC3).step, PickStep::Assigned);
    EXPECT_EQ(b.function, 0xC3);
    EXPECT_EQ(b.eventCount, 0);
    const MacroEventArray none{};
    EXPECT_EQ(0, std::memcmp(&b.events, &none, sizeof none));
    EXPECT_EQ(b.repeatType, 0);
    EXPECT_EQ(b.repeatCount, 0);
    EXPECT_EQ(b.source, 0);
}

TEST(ButtonFunctionRules, GamingModeAddsTheOneKeyMacros)
{
    const auto off = FunctionMenuEntries(false);
    const auto on = FunctionMenuEntries(true);
    ASSERT_EQ(off.size(), 12u);
    ASSERT_EQ(on.size(), 19u);
    EXPECT_EQ(on.back().code, 0xB2);
    EXPECT_EQ(off[8].subCodes.size(), 11u);
    EXPECT_EQ(off[9].subCodes.size(), 8u);
    EXPECT_EQ(off[10].subCodes.size(), 7u);
}

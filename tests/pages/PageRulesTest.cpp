#include <gtest/gtest.h>

#include "profile/DpiTable.h"
#include "configurator/rules/LightingRules.h"

using namespace quillet;
using namespace quillet::configurator;

namespace {

TEST(DpiTableTest, CodesShowTheirFiguresAndUnknownCodesTheirNumber)
{
    const struct {
        int code;
        int figure;
        const char* text;
    } cases[] = {{0, 0, "X"},       {1, 600, "600"},   {4, 3000, "3000"}, {7, 7000, "7000"},
                 {8, -1, "#8"},     {99, -1, "#99"},   {-1, -1, "#-1"}};
    for (const auto& c : cases) {
        EXPECT_EQ(DpiFigure(c.code), c.figure) << c.code;
        EXPECT_EQ(DpiText(c.code), c.text) << c.code;
    }
    EXPECT_EQ(PollingText(0), "125Hz");
    EXPECT_EQ(PollingText(3), "1000Hz");
    EXPECT_EQ(PollingText(7), "");
}

TEST(LightingRulesTest, ColourModesAndWhenOneColourIsTaken)
{
    const struct {
        int lightOn, effect, cycling;
        ColourMode mode;
        bool oneColour;
    } cases[] = {
        {1, 0, 0, ColourMode::Cyclable, true},   {1, 0, 1, ColourMode::Cyclable, false},
        {1, 5, 0, ColourMode::Cyclable, true},   {1, 5, 1, ColourMode::Cyclable, false},
        {1, 6, 0, ColourMode::OneColour, true},  {1, 6, 1, ColourMode::OneColour, true},
        {1, 1, 0, ColourMode::CycleRow, false},  {1, 2, 0, ColourMode::Nothing, false},
        {1, 3, 0, ColourMode::Nothing, false},   {1, 4, 1, ColourMode::Nothing, false},
        {0, 2, 0, ColourMode::OneColour, true},  {0, 0, 1, ColourMode::OneColour, true},
    };
    for (const auto& c : cases) {
        ProfileSettings p = ProfileSettings::Defaults();
        p.lightOn = c.lightOn;
        p.lightType = c.effect;
        p.cycleEnabled = c.cycling;
        const ColourMode mode = ColourModeOf(p);
        EXPECT_EQ(mode, c.mode) << c.lightOn << "/" << c.effect << "/" << c.cycling;
        EXPECT_EQ(TakesOneColour(mode, p), c.oneColour) << c.lightOn << "/" << c.effect << "/" << c.cycling;
    }
}

TEST(LightingRulesTest, PreviewShowsTheChosenCycleColourOnlyInTheCycleRow)
{
    ProfileSettings p = ProfileSettings::Defaults();
    p.lightColor[0] = 0x7F123456;   // bits above the colour are not drawn
    p.cycleColor[3] = 0x00FFFF;
    EXPECT_EQ(PreviewColour(ColourMode::CycleRow, p, 3), 0x00FFFFu);
    EXPECT_EQ(PreviewColour(ColourMode::Cyclable, p, 3), 0x123456u);
    EXPECT_EQ(PreviewColour(ColourMode::CycleRow, p, 9), 0x123456u);
}

TEST(LightingRulesTest, EditTextsBecomeColourBytes)
{
    const struct {
        const char* text;
        int value;
    } cases[] = {{"0", 0},     {"12", 12},  {"255", 255}, {"300", 255}, {"-5", 0},
                 {"", 0},      {"abc", 0},  {"12ab", 12}, {" 7", 7},    {"99999999999999999999", 255}};
    for (const auto& c : cases) EXPECT_EQ(ColourByteOf(c.text), c.value) << c.text;
}

}  // namespace

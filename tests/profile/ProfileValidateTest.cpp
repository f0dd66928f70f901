#include <gtest/gtest.h>

#include "../support/TempDir.h"
#include "platform/os/ini/IniValue.h"
#include "profile/ProfileStore.h"

using namespace quillet;
using quillet::test::TempDir;
using quillet::test::WriteFile;

namespace {

ProfileSettings ReadSection(const std::string& body)
{
    TempDir dir;
    WriteFile(dir.file("f"), "[Profile0Setting]\n" + body);
    ProfileSettings p;
    ReadProfile(dir.file("f"), 0, false, p);
    ValidateProfile(p, false);
    return p;
}

TEST(ValidateProfile, OutOfRangeValuesTakeTheirFallback)
{
    struct Case { const char* line; int ProfileSettings::*field; int want; };
    const Case cases[] = {
        {"GroupID=21", &ProfileSettings::group, 0},
        {"GroupID=20", &ProfileSettings::group, 20},
        {"DPI_Cur=8", &ProfileSettings::dpiCurrent, 3},
        {"DPI_Cur=7", &ProfileSettings::dpiCurrent, 7},
        {"POLLRATE_VALUE=4", &ProfileSettings::pollRate, 2},
        {"Enable_light=2", &ProfileSettings::lightOn, 1},
        {"light_type=-1", &ProfileSettings::lightType, 0},
        {"light_speed=0", &ProfileSettings::lightSpeed, 3},
        {"light_bright=0", &ProfileSettings::brightness, 0},
        {"light_bright=6", &ProfileSettings::brightness, 5},
        {"lift_height=4", &ProfileSettings::liftHeight, 0},
        {"DBClick_Speed=11", &ProfileSettings::doubleClickSpeed, 4},
        {"Scroll_Speed=0", &ProfileSettings::scrollSpeed, 3},
        {"Mouse_Speed=0", &ProfileSettings::mouseSpeed, 5},
        {"GamingMode=2", &ProfileSettings::gamingMode, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadSection(std::string(c.line) + "\n").*c.field, c.want) << c.line;

    ProfileSettings p = ReadSection("DPI_Value3=12\nDPI_Value4=0\nDPI_Color2=99999999\n");
    EXPECT_EQ(p.dpiValue[3], 4);    // the default of that stage
    EXPECT_EQ(p.dpiValue[4], 0);
    EXPECT_EQ(p.dpiColor[2], 99999999);  // colours are not range-checked
}

TEST(ValidateProfile, TextsAreCutToTheirField)
{
    ProfileSettings p = ReadSection("Profil_Name=" + std::string(60, 'n') + "\n");
    EXPECT_EQ(p.name, std::string(49, 'n'));
}

TEST(ValidateProfile, RejectedButtonValuesFallBackToTheFactoryCode)
{
    ButtonAssignment b = FactoryButton(2);
    b.function = 0xC3;
    std::string good = ini::EncodeStruct(&b, sizeof b);
    std::string shortValue = good.substr(0, 760);
    std::string badSum = good.substr(0, 760) + (good.substr(760) == "00" ? "01" : "00");

    EXPECT_EQ(ReadSection("ButtonAssigned2=" + good + "\n").buttons[2].function, 0xC3);
    for (const std::string& bad : {shortValue, badSum}) {
        ButtonAssignment got = ReadSection("ButtonAssigned2=" + bad + "\n").buttons[2];
        EXPECT_EQ(got.function, 0xA2);
        EXPECT_EQ(got.button, 3);
        EXPECT_EQ(got.source, -1);
    }
    // An invalid function code in a well-formed value resets that button only.
    b.function = 0x50;
    b.eventCount = 3;
    ProfileSettings p = ReadSection("ButtonAssigned2=" + ini::EncodeStruct(&b, sizeof b) + "\n");
    EXPECT_EQ(p.buttons[2].function, 0xA2);
    EXPECT_EQ(p.buttons[2].eventCount, 0);
    EXPECT_EQ(p.buttons[7].function, 0x00);  // button 8 stays at its factory 0
}

TEST(FactoryReset, RestoresDefaultsButKeepsCyclingBrightnessIndexAndGamingMode)
{
    ProfileSettings p = ProfileSettings::Defaults();
    p.cycleEnabled = 1;
    p.brightColorId = 4;
    p.gamingMode = 1;
    p.name = "mine";
    p.dpiValue[0] = 8;
    p.lightColor.fill(0);
    p.brightness = 0;
    p.buttons[0].function = fn::kMacro;
    p.buttons[0].source = 7;
    FactoryResetProfile(p);

    EXPECT_EQ(p.cycleEnabled, 1);
    EXPECT_EQ(p.brightColorId, 4);
    EXPECT_EQ(p.gamingMode, 1);
    EXPECT_EQ(p.name, "");
    EXPECT_EQ(p.brightness, 5);
    EXPECT_EQ(p.dpiValue, kDefaultDpiValues);
    EXPECT_EQ(p.lightColor, kFactoryLightColors);
    EXPECT_EQ(p.buttons[0].function, 0xA0);
    EXPECT_EQ(p.buttons[0].source, -1);
    for (int i = 0; i < kButtonCount; ++i) EXPECT_EQ(p.buttons[i].function, FactoryFunctionCode(i));
}

}  // namespace

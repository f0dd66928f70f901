#include <gtest/gtest.h>

#include "TestProfiles.h"
#include "device/codec/SettingsReport.h"

using namespace quillet;
using namespace quillet::device;
using quillet::test::Hex;

TEST(SettingsReport, DefaultProfileBytes)
{
    const SettingsReportBytes r = BuildSettingsReport(ProfileSettings::Defaults());
    const std::vector<uint8_t> expected = Hex(
        "03 03 02 00 02 ff 00 00 01 02 03 04 05 06 07 00"
        "ff 00 00 00 00 ff 00 ff 00 ff 00 ff ff ff 00 00 ff ff ff ff ff"
        "00 00 00");
    EXPECT_EQ(std::vector<uint8_t>(r.begin(), r.end()), expected);
}

TEST(SettingsReport, LightingModeByte)
{
    struct Case { int effect, cycle, colourIndex, lightOn; uint8_t byte3; };
    const Case cases[] = {
        {1, 1, 4, 1, 0x14}, {5, 1, 4, 1, 0x51}, {2, 1, 4, 1, 0x20}, {0, 1, 4, 1, 0x01},
        {0, 0, 4, 1, 0x00}, {6, 1, 6, 1, 0x60}, {3, 1, 3, 0, 0x00},
    };
    for (const Case& c : cases) {
        ProfileSettings p = ProfileSettings::Defaults();
        p.lightType = c.effect;
        p.cycleEnabled = c.cycle;
        p.brightColorId = c.colourIndex;
        p.lightOn = c.lightOn;
        EXPECT_EQ(BuildSettingsReport(p)[3], c.byte3) << "effect " << c.effect;
    }
}

TEST(SettingsReport, EffectColourAndBrightness)
{
    struct Case { int effect, brightness, lightOn; int32_t colour; int colourSlot; std::vector<uint8_t> rgb; };
    const Case cases[] = {
        {0, 5, 1, 0x00FF80, 0, {0x80, 0xFF, 0x00}},  // effect 0 uses colour 0
        {1, 5, 1, 0x00FF80, 0, {0x80, 0xFF, 0x00}},
        {3, 3, 1, 0x00FF80, 2, {0x4C, 0x99, 0x00}},  // effect 3 uses colour 2; x3/5 truncated
        {6, 1, 1, 0xFFFFFF, 5, {0x33, 0x33, 0x33}},
        {3, 5, 0, 0xFFFFFF, 2, {0, 0, 0}},           // light off sends no colour
        {2, 0, 1, 0xFFFFFF, 1, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        ProfileSettings p = ProfileSettings::Defaults();
        p.lightType = c.effect;
        p.brightness = c.brightness;
        p.lightOn = c.lightOn;
        p.lightColor.fill(0x010101);
        p.lightColor[static_cast<std::size_t>(c.colourSlot)] = c.colour;
        const SettingsReportBytes r = BuildSettingsReport(p);
        EXPECT_EQ(std::vector<uint8_t>(r.begin() + 5, r.begin() + 8), c.rgb) << "effect " << c.effect;
    }
}

TEST(SettingsReport, OtherFieldsTakeTheirLowByte)
{
    ProfileSettings p = ProfileSettings::Defaults();
    p.dpiCurrent = 0x105;
    p.pollRate = 3;
    p.lightSpeed = 1;
    p.liftHeight = 2;
    p.dpiValue = {8, 0, 1, 2, 3, 4, 0x100};
    p.dpiColor[6] = 0x123456;
    const SettingsReportBytes r = BuildSettingsReport(p);
    EXPECT_EQ(r[1], 0x05);
    EXPECT_EQ(r[2], 3);
    EXPECT_EQ(r[4], 4);
    EXPECT_EQ(r[37], 2);
    EXPECT_EQ(std::vector<uint8_t>(r.begin() + 8, r.begin() + 16), (std::vector<uint8_t>{8, 0, 1, 2, 3, 4, 0, 0}));
    EXPECT_EQ(std::vector<uint8_t>(r.begin() + 34, r.begin() + 37), (std::vector<uint8_t>{0x56, 0x34, 0x12}));
    EXPECT_EQ(r[38], 0);
    EXPECT_EQ(r[39], 0);
}

TEST(SettingsReport, ReadBackOfTheModeByte)
{
    struct Case { uint8_t byte3; int effect, cycle, colourIndex; };
    const Case cases[] = {
        {0x01, 0, 1, 9}, {0x14, 1, 9, 4}, {0x51, 5, 1, 9}, {0x3F, 3, 9, 9}, {0xF0, 15, 9, 9},
    };
    for (const Case& c : cases) {
        ProfileSettings p = ProfileSettings::Defaults();
        p.cycleEnabled = 9;
        p.brightColorId = 9;
        SettingsReportBytes r = BuildSettingsReport(ProfileSettings::Defaults());
        r[3] = c.byte3;
        DecodeSettingsReport(r, p);
        EXPECT_EQ(p.lightType, c.effect);
        EXPECT_EQ(p.cycleEnabled, c.cycle);
        EXPECT_EQ(p.brightColorId, c.colourIndex);
    }
}

TEST(SettingsReport, ReadBackOfTheEffectColour)
{
    struct Case { int brightnessBefore; std::vector<uint8_t> rgb; int lightOn, brightness; int32_t colour; };
    const Case cases[] = {
        {5, {0x80, 0xFF, 0x00}, 1, 5, 0x00FF80},
        {3, {0x4C, 0x99, 0x00}, 1, 3, 0x00FF7E},  // scaled back by 5/3, low byte kept
        {1, {0x80, 0x00, 0x00}, 1, 1, 0x000080},  // 0x80 x 5 = 0x280 keeps 0x80
        {0, {0x10, 0x20, 0x30}, 1, 5, 0x302010},  // no brightness: taken as full
        {4, {0x00, 0x00, 0x00}, 0, 0, 0x0A0B0C},  // dark: light off, colour kept
    };
    for (const Case& c : cases) {
        ProfileSettings p = ProfileSettings::Defaults();
        p.lightType = 3;
        p.brightness = c.brightnessBefore;
        p.lightColor[2] = 0x0A0B0C;
        SettingsReportBytes r = BuildSettingsReport(p);
        std::copy(c.rgb.begin(), c.rgb.end(), r.begin() + 5);
        DecodeSettingsReport(r, p);
        EXPECT_EQ(p.lightOn, c.lightOn);
        EXPECT_EQ(p.brightness, c.brightness);
        EXPECT_EQ(p.lightColor[2], c.colour) << std::hex << p.lightColor[2];
    }
}

TEST(SettingsReport, RoundTripAtFullBrightness)
{
    ProfileSettings sent = ProfileSettings::Defaults();
    sent.dpiCurrent = 6;
    sent.pollRate = 1;
    sent.lightType = 4;
    sent.lightSpeed = 5;
    sent.liftHeight = 3;
    sent.lightColor[3] = 0x123456;
    sent.dpiColor = {1, 2, 3, 0x040506, 0xFFFFFF, 0, 0x808080};
    ProfileSettings back = ProfileSettings::Defaults();
    back.dpiValue = {8, 8, 8, 8, 8, 8, 8};
    DecodeSettingsReport(BuildSettingsReport(sent), back);
    EXPECT_EQ(back.dpiCurrent, 6);
    EXPECT_EQ(back.pollRate, 1);
    EXPECT_EQ(back.lightType, 4);
    EXPECT_EQ(back.lightSpeed, 5);
    EXPECT_EQ(back.liftHeight, 3);
    EXPECT_EQ(back.lightColor[3], 0x123456);
    EXPECT_EQ(back.dpiColor, sent.dpiColor);
    EXPECT_EQ(back.dpiValue, (std::array<int32_t, 7>{8, 8, 8, 8, 8, 8, 8}));  // not read back
}

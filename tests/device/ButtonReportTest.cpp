#include <gtest/gtest.h>

#include "TestProfiles.h"
#include "device/codec/ButtonReport.h"

using namespace quillet;
using namespace quillet::device;
using quillet::test::Assignment;
using quillet::test::Hex;

namespace {

std::array<ButtonAssignment, kButtonCount> NoStoredButtons()
{
    std::array<ButtonAssignment, kButtonCount> b{};
    return b;
}

uint16_t Pointer(const ButtonReportBytes& r, int slot)
{
    return static_cast<uint16_t>(r[1 + 2 * slot] | r[2 + 2 * slot] << 8);
}

ProfileSettings WithButton(int slot, const ButtonAssignment& b)
{
    ProfileSettings p = ProfileSettings::Defaults();
    p.buttons[static_cast<std::size_t>(slot)] = b;
    return p;
}

}  // namespace

// Every single-record code, sent on button 3, as the record bytes 0-3 and 8-9.
TEST(ButtonReport, SingleRecordCodesEncodeAndReadBack)
{
    struct Case { uint8_t code; const char* record; };
    const Case cases[] = {
        {0xA0, "23 01 00 00 00 00 00 00 ff ff"}, {0xA1, "23 02 00 00 00 00 00 00 ff ff"},
        {0xA2, "23 04 00 00 00 00 00 00 ff ff"}, {0xA3, "23 08 00 00 00 00 00 00 ff ff"},
        {0xA4, "23 10 00 00 00 00 00 00 ff ff"},
        {0xC0, "63 01 06 00 00 00 00 00 00 00"}, {0xC1, "63 01 19 00 00 00 00 00 00 00"},
        {0xC2, "63 01 1b 00 00 00 00 00 00 00"}, {0xC3, "63 01 04 00 00 00 00 00 00 00"},
        {0xC4, "63 01 09 00 00 00 00 00 00 00"}, {0xC5, "63 01 11 00 00 00 00 00 00 00"},
        {0xC6, "63 01 13 00 00 00 00 00 00 00"}, {0xC7, "63 01 16 00 00 00 00 00 00 00"},
        {0xC8, "63 01 1d 00 00 00 00 00 00 00"}, {0xC9, "83 00 00 02 00 00 00 00 00 00"},
        {0xCA, "63 08 00 00 00 00 00 00 00 00"},
        {0xD0, "43 01 00 00 00 00 00 00 00 00"}, {0xD1, "43 02 00 00 00 00 00 00 00 00"},
        {0xD2, "43 00 00 00 00 00 00 00 00 00"}, {0xD3, "63 04 2b 00 00 00 00 00 00 00"},
        {0xD4, "63 04 3d 00 00 00 00 00 00 00"}, {0xD5, "63 08 08 00 00 00 00 00 00 00"},
        {0xD6, "63 08 07 00 00 00 00 00 00 00"}, {0xD7, "63 08 0f 00 00 00 00 00 00 00"},
        {0xE0, "83 08 00 00 00 00 00 00 00 00"}, {0xE1, "83 04 00 00 00 00 00 00 00 00"},
        {0xE2, "83 01 00 00 00 00 00 00 00 00"}, {0xE3, "83 02 00 00 00 00 00 00 00 00"},
        {0xE4, "83 40 00 00 00 00 00 00 00 00"}, {0xE5, "83 80 00 00 00 00 00 00 00 00"},
        {0xE6, "83 10 00 00 00 00 00 00 00 00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.code));
        ButtonAssignment b = FactoryButton(2);
        b.function = c.code;
        const ButtonReportBuild build = BuildButtonReport(WithButton(2, b));
        const std::vector<uint8_t> record(build.bytes.begin() + 49 + 20, build.bytes.begin() + 49 + 30);
        EXPECT_EQ(record, Hex(c.record));
        EXPECT_EQ(build.recordCount, 8);

        const ButtonReportDecode back = DecodeButtonReport(build.bytes.data(), build.bytes.size(), NoStoredButtons());
        EXPECT_EQ(back.buttons[2].function, c.code);
        EXPECT_EQ(back.buttons[2].button, 0);  // single records set the function only
        EXPECT_EQ(back.buttons[2].source, 0);
    }
}

TEST(ButtonReport, DoubleClickIsFourRecordsAndReadsBackFromItsLength)
{
    ButtonAssignment b = FactoryButton(3);
    b.function = 0xA5;
    const ButtonReportBuild build = BuildButtonReport(WithButton(3, b));
    const std::vector<uint8_t> records(build.bytes.begin() + 49 + 30, build.bytes.begin() + 49 + 70);
    EXPECT_EQ(records, Hex("24 01 00 00 00 00 00 00 41 00  a4 01 00 00 00 00 00 00 41 00"
                           "24 01 00 00 00 00 00 00 41 00  a4 01 00 00 00 00 00 00 41 00"));
    EXPECT_EQ(Pointer(build.bytes, 4), 0x30 + 70);
    const ButtonReportDecode back = DecodeButtonReport(build.bytes.data(), build.bytes.size(), NoStoredButtons());
    EXPECT_EQ(back.buttons[3].function, 0xA5);
}

TEST(ButtonReport, FactoryProfileLayout)
{
    ProfileSettings p = ProfileSettings::Defaults();
    p.buttons[7] = Assignment(7, fn::kMacro, {{0x14, 1}, {0x14, 0}});  // button 8 is always sent as A1
    const ButtonReportBuild build = BuildButtonReport(p);
    ASSERT_EQ(build.bytes.size(), 2049u);
    EXPECT_EQ(build.bytes[0], 4);
    const uint16_t expected[8] = {0x30, 0x3A, 0x44, 0x4E, 0x58, 0x62, 0x6C, 0x76};
    for (int s = 0; s < 8; ++s) EXPECT_EQ(Pointer(build.bytes, s), expected[s]);
    EXPECT_EQ(build.recordCount, 8);
    for (std::size_t i = 17; i < 49; ++i) EXPECT_EQ(build.bytes[i], 0);
    for (std::size_t i = 49 + 80; i < 2049; ++i) ASSERT_EQ(build.bytes[i], 0);
    EXPECT_EQ(build.bytes[49 + 70], 0x28);
    EXPECT_EQ(build.bytes[49 + 71], 0x02);

    const ButtonReportDecode back = DecodeButtonReport(build.bytes.data(), build.bytes.size(), NoStoredButtons());
    const uint8_t codes[8] = {0xA0, 0xA1, 0xA2, 0xD0, 0xA4, 0xA3, 0xD1, 0xA1};
    for (int s = 0; s < 8; ++s) EXPECT_EQ(back.buttons[s].function, codes[s]);
}

TEST(ButtonReport, CodesWithoutRecordsGetNoPointer)
{
    for (uint8_t code : {0xA8, 0xAB, 0x00, 0xFF}) {
        ButtonAssignment b = FactoryButton(2);
        b.function = code;
        const ButtonReportBuild build = BuildButtonReport(WithButton(2, b));
        EXPECT_EQ(Pointer(build.bytes, 2), 0xFFFF);
        EXPECT_EQ(Pointer(build.bytes, 3), 0x44);  // the next slot follows slot 1 directly
        EXPECT_EQ(build.recordCount, 7);
        const ButtonReportDecode back = DecodeButtonReport(build.bytes.data(), build.bytes.size(), NoStoredButtons());
        EXPECT_EQ(back.buttons[2].function, 0xAB);
        EXPECT_EQ(back.buttons[3].function, 0xD0);
    }
}

TEST(ButtonReport, EventListRecordsCarryTheButtonNumber)
{
    ProfileSettings p = ProfileSettings::Defaults();
    p.buttons[4] = Assignment(4, fn::kMacro, {{0x14, 1}, {255, 20}, {0x14, 0}});
    const ButtonReportBuild build = BuildButtonReport(p);
    EXPECT_EQ(build.bytes[49 + 40], 0x65);
    EXPECT_EQ(build.bytes[49 + 50], 0x65);
    EXPECT_EQ(Pointer(build.bytes, 5), 0x30 + 60);
}

TEST(ButtonReport, RecordAreaOverflowDropsWholeButtons)
{
    // Each button: 46 key presses and releases = 92 records; the third one no longer fits.
    ProfileSettings p = ProfileSettings::Defaults();
    for (int s : {0, 1, 2, 3}) {
        ButtonAssignment& b = p.buttons[static_cast<std::size_t>(s)];
        b = Assignment(s, fn::kMacro, {});
        for (int i = 0; i < 92; ++i) b.events[static_cast<std::size_t>(i)] = {0x14, 0, static_cast<uint16_t>(i % 2 ? 0 : 1)};
        b.eventCount = 92;
    }
    const ButtonReportBuild build = BuildButtonReport(p);
    EXPECT_EQ(build.droppedSlots, (std::vector<int>{2, 3}));
    EXPECT_EQ(build.recordCount, 92 + 92 + 4);  // buttons 5, 6, 7, 8 still fit
    EXPECT_LE(build.recordCount, 200);
    ASSERT_EQ(build.bytes.size(), 2049u);
    EXPECT_EQ(Pointer(build.bytes, 2), 0xFFFF);
    EXPECT_EQ(Pointer(build.bytes, 3), 0xFFFF);
    EXPECT_EQ(Pointer(build.bytes, 4), 0x30 + 1840);

    const ButtonReportDecode back = DecodeButtonReport(build.bytes.data(), build.bytes.size(), NoStoredButtons());
    EXPECT_EQ(back.buttons[0].function, fn::kMacro);
    EXPECT_EQ(back.buttons[0].eventCount, 92);
    EXPECT_EQ(back.buttons[2].function, fn::kDisabled);
    EXPECT_EQ(back.buttons[4].function, 0xA4);
}

TEST(ButtonReport, MalformedReportsReadBackWithoutHarm)
{
    struct Case { const char* what; std::vector<uint16_t> pointers; std::size_t length; std::vector<uint8_t> functions; };
    const Case cases[] = {
        {"all empty", {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}, 2049,
         {0xAB, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB}},
        {"pointers at and past the end", {0x0800, 0x0801, 0x07FF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}, 2049,
         {0xAB, 0xAB, 0x00, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB}},
        // 0x0930 becomes 0x30 (its low byte): the first record, a left button.
        {"large pointer keeps its low byte", {0x0930, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}, 2049,
         {0xA0, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB}},
        // Equal or falling pointers give one-record blocks.
        {"shared and falling pointers", {0x3A, 0x30, 0x30, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}, 2049,
         {0xA1, 0xA0, 0xA0, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB}},
        // A block of 3 bytes is no known length; the next one starts mid-record, where byte 7
        // happens to be the following record's first byte, so it reads as an event list.
        {"odd block length", {0x30, 0x33, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}, 2049,
         {0xAB, 0xA6, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB}},
        {"block runs past the end", {0x30, 0x7FA, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}, 2049,
         {0xAB, 0x00, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB}},
        {"short report", {0x30, 0x3A, 0x44, 0x4E, 0x58, 0x62, 0x6C, 0x76}, 70,
         {0xA0, 0xA1, 0x00, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB}},
        {"pointer into the header", {0x00, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}, 2049,
         {0xA6, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> report = BuildButtonReport(ProfileSettings::Defaults()).bytes;
        for (int s = 0; s < 8; ++s) {
            report[1 + 2 * s] = static_cast<uint8_t>(c.pointers[s]);
            report[2 + 2 * s] = static_cast<uint8_t>(c.pointers[s] >> 8);
        }
        report.resize(c.length);
        const ButtonReportDecode back = DecodeButtonReport(report.data(), report.size(), NoStoredButtons());
        for (int s = 0; s < 8; ++s) EXPECT_EQ(back.buttons[s].function, c.functions[s]) << "slot " << s;
    }
    const ButtonReportDecode none = DecodeButtonReport(nullptr, 2049, NoStoredButtons());
    EXPECT_EQ(none.buttons[0].function, 0xAB);
}

TEST(ButtonReport, EventListBlocksAreCutToNinetyTwoRecords)
{
    // One slot claiming the whole record area: 200 key records with a repeat byte.
    std::vector<uint8_t> report(2049, 0);
    report[0] = 4;
    report[1] = 0x30;
    report[4] = 0x08;  // slot 1 at 0x800, right past the end: slot 0's block is 2000 bytes
    for (int s = 2; s < 8; ++s) report[1 + 2 * s] = report[2 + 2 * s] = 0xFF;
    for (int i = 0; i < 200; ++i) {
        uint8_t* r = &report[49 + 10 * i];
        r[0] = 0x61;
        r[2] = 0x04;
        r[7] = 0x10;
        r[8] = 5;
    }
    const ButtonReportDecode back = DecodeButtonReport(report.data(), report.size(), NoStoredButtons());
    EXPECT_EQ(back.buttons[0].function, fn::kMacro);
    EXPECT_EQ(back.buttons[0].eventCount, 92);
}

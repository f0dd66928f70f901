#include <gtest/gtest.h>

#include "TestProfiles.h"
#include "device/codec/ButtonReport.h"
#include "device/codec/EventListCodec.h"
#include "device/codec/KeyTranslation.h"

using namespace quillet;
using namespace quillet::device;
using quillet::test::Assignment;
using quillet::test::Hex;
using quillet::test::Pattern;

namespace {

std::vector<uint8_t> Bytes(const std::vector<ActionRecord>& records)
{
    std::vector<uint8_t> out;
    for (const ActionRecord& r : records) out.insert(out.end(), r.bytes.begin(), r.bytes.end());
    return out;
}

std::vector<std::pair<int, int>> Events(const ButtonAssignment& b)
{
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < b.eventCount; ++i) out.emplace_back(b.events[i].code, b.events[i].value);
    return out;
}

// Encodes as the button report does (button number nibble included), then reads it back.
ButtonAssignment RoundTrip(const ButtonAssignment& sent, int slot, const ButtonAssignment& stored,
                           std::optional<PatternUpdate>* update = nullptr)
{
    const std::vector<uint8_t> block = Bytes(RecordsForButton(sent, slot));
    ButtonAssignment back;
    auto u = DecodeEventList(block.data(), block.size(), slot, stored, back);
    if (update) *update = u;
    return back;
}

}  // namespace

TEST(EventList, RepeatByte)
{
    struct Case { int type, count; uint8_t t; };
    const Case cases[] = {
        {0, 0, 0x10}, {0, 9, 0x10}, {1, 0, 0x21}, {1, 5, 0x25}, {1, 15, 0x2F}, {1, 40, 0x2F},
        {2, 3, 0x30}, {3, 0, 0x40}, {3, 9, 0x40}, {4, 1, 0x10}, {15, 1, 0x10},
    };
    for (const Case& c : cases) EXPECT_EQ(RepeatByte(c.type, c.count), c.t) << c.type << "/" << c.count;
}

TEST(EventList, OneKeyMacroEncodesAsTwoRecordsAndReadsBack)
{
    const ButtonAssignment sent = Assignment(1, 0xAC, {{0x36, 1}, {255, 30}, {0x36, 0}});
    EXPECT_EQ(Bytes(RecordsForButton(sent, 1)),
              Hex("62 00 10 00 00 00 00 10 1e 00  62 00 00 00 00 00 00 10 00 00"));
    const ButtonAssignment back = RoundTrip(sent, 1, ButtonAssignment{});
    EXPECT_EQ(back.function, 0xAC);
    EXPECT_EQ(Events(back), Events(sent));
    EXPECT_EQ(back.button, 2);
    EXPECT_EQ(back.source, -1);
}

TEST(EventList, EveryOneKeyCodeIsRecognised)
{
    const std::pair<uint8_t, uint8_t> cases[] = {{0x36, 0xAC}, {0x38, 0xAD}, {0x2C, 0xAE}, {0x49, 0xAF},
                                                 {0x41, 0xB0}, {0x39, 0xB1}, {0x31, 0xB2}, {0x14, 0xA6}};
    for (const auto& [key, function] : cases) {
        const ButtonAssignment back =
            RoundTrip(Assignment(0, fn::kMacro, {{key, 1}, {255, 30}, {key, 0}}), 0, ButtonAssignment{});
        EXPECT_EQ(back.function, function) << std::hex << int(key);
    }
    // A different delay is an ordinary macro.
    EXPECT_EQ(RoundTrip(Assignment(0, 0xAC, {{0x36, 1}, {255, 31}, {0x36, 0}}), 0, ButtonAssignment{}).function,
              fn::kMacro);
}

TEST(EventList, MacroRecords)
{
    struct Case { const char* what; ButtonAssignment button; const char* records; };
    const Case cases[] = {
        {"left press, 20 ms, release", Assignment(0, fn::kMacro, {{1, 1}, {255, 20}, {1, 0}}),
         "20 01 00 00 00 00 00 10 14 00  a0 01 00 00 00 00 00 10 00 00"},
        {"release repeats the previous record's mask", Assignment(0, fn::kMacro, {{4, 1}, {0x14, 1}, {16, 0}}, 1, 3),
         "20 04 00 00 00 00 00 23 00 00  60 00 04 00 00 00 00 23 00 00  a0 00 00 00 00 00 00 23 00 00"},
        {"key release holds no key", Assignment(0, fn::kMacro, {{0x14, 1}, {0x14, 0}}, 3, 7),
         "60 00 04 00 00 00 00 40 00 00  60 00 00 00 00 00 00 40 00 00"},
        {"a leading delay becomes an empty key record", Assignment(0, fn::kMacro, {{255, 50}, {0x14, 1}}),
         "60 00 00 00 00 00 00 10 00 00  60 00 04 00 00 00 00 10 00 00"},
        {"consecutive delays: the last one counts", Assignment(0, fn::kMacro, {{0x14, 1}, {255, 5}, {255, 300}}),
         "60 00 04 00 00 00 00 10 2c 01"},
        {"key without a usage is sent as no key", Assignment(0, fn::kMacro, {{0x1D, 1}}),
         "60 00 00 00 00 00 00 10 00 00"},
        {"empty list", Assignment(0, fn::kMacro, {}), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Bytes(EncodeEventList(c.button)), Hex(c.records));
    }
}

TEST(EventList, EncodingStopsAtNinetyTwoEvents)
{
    ButtonAssignment b = Assignment(0, fn::kMacro, {});
    for (auto& e : b.events) e = {0x14, 0, 1};
    EXPECT_EQ(EncodeEventList(b).size(), 92u);
}

TEST(EventList, RecoilRecords)
{
    // Preset 3 clicks with code 5: P = 4 in every movement record; x = -5, |y| = 28.
    const ButtonAssignment preset = Pattern(0, 5, {{-5, 28}, {3, 30}});
    EXPECT_EQ(Bytes(EncodeEventList(preset)),
              Hex("20 01 00 00 00 00 00 10 01 00  a0 01 00 00 00 00 00 10 28 00  c0 fb 1c 04 00 00 00 10 00 00"
                  "20 01 00 00 00 00 00 10 01 00  a0 01 00 00 00 00 00 10 28 00  c0 03 1e 04 00 00 00 10 00 00"));
    // A user pattern clicks with code 1: P = 0. A movement of value 0 is the move fully left and
    // not down (x = -50, y = 0); other codes are empty key records.
    ButtonAssignment user = Pattern(0, 1, {{0, 10}});
    user.events[5] = {12, 0, 0};
    user.events[6] = {0x14, 0, 1};
    EXPECT_EQ(Bytes(EncodeEventList(user)),
              Hex("20 01 00 00 00 00 00 10 01 00  a0 01 00 00 00 00 00 10 28 00  c0 00 0a 00 00 00 00 10 00 00"
                  "c0 ce 00 00 00 00 00 10 00 00  60 00 00 00 00 00 00 10 00 00"));
}

TEST(EventList, BulletsMovingFullyLeftAndNotDownReadBackAsStored)
{
    // x = -50, y = 0 gives the movement value 0, the step proposed for new bullets.
    for (const uint8_t click : {uint8_t(1), uint8_t(5)}) {
        SCOPED_TRACE(int(click));
        const ButtonAssignment sent = Pattern(2, click, {{-50, 0}, {-50, 0}, {3, 12}}, 100, click == 1 ? 7 : 3);
        std::optional<PatternUpdate> update;
        const ButtonAssignment back = RoundTrip(sent, 2, sent, &update);
        EXPECT_EQ(back.function, fn::kRecoil);
        EXPECT_EQ(Events(back), Events(sent));
        EXPECT_EQ(back.source, sent.source);
        EXPECT_FALSE(update) << "the stored pattern is not rewritten";
    }
}

TEST(EventList, RecoilPatternReadsBackWithItsClickCode)
{
    const ButtonAssignment sent = Pattern(3, 5, {{-5, 28}, {0, 30}, {7, 1}}, 40, 3);
    std::optional<PatternUpdate> update;
    const ButtonAssignment back = RoundTrip(sent, 3, sent, &update);
    EXPECT_EQ(back.function, fn::kRecoil);
    EXPECT_EQ(Events(back), Events(sent));
    EXPECT_EQ(back.source, 3);  // same as stored
    EXPECT_FALSE(update);
}

TEST(EventList, MacroWhoseThirdRecordMovesIsARecoilPattern)
{
    const std::vector<uint8_t> block = Hex("61 00 04 00 00 00 00 10 00 00  61 00 00 00 00 00 00 10 00 00"
                                           "c1 02 05 00 00 00 00 10 00 00");
    ButtonAssignment back;
    DecodeEventList(block.data(), block.size(), 0, ButtonAssignment{}, back);
    EXPECT_EQ(back.function, fn::kRecoil);
    EXPECT_EQ(back.events[back.eventCount - 1].code, 12);
    EXPECT_EQ(back.events[back.eventCount - 1].value, 52 << 8 | 5);
}

TEST(EventList, ReleaseRecordsTakeTheirCodeFromEarlierEvents)
{
    struct Case { const char* what; const char* block; std::vector<std::pair<int, int>> events; };
    const Case cases[] = {
        {"release after a delay releases the pressed code",
         "21 04 00 00 00 00 00 10 14 00  a1 04 00 00 00 00 00 10 00 00", {{4, 1}, {255, 20}, {4, 0}}},
        {"release without delay in between",
         "21 02 00 00 00 00 00 10 00 00  a1 02 00 00 00 00 00 10 00 00", {{2, 1}, {2, 0}}},
        {"release carrying a delay looks two events back",
         "61 00 04 00 00 00 00 10 00 00  61 00 16 00 00 00 00 10 00 00  61 00 00 00 00 00 00 10 0a 00",
         {{0x14, 1}, {0x1C, 1}, {0x14, 0}, {255, 10}}},
        {"a release with nothing before it writes nothing", "61 00 00 00 00 00 00 10 05 00", {{255, 5}}},
        {"release with a delay right after the first event has no code",
         "61 00 04 00 00 00 00 10 00 00  61 00 00 00 00 00 00 10 07 00", {{0x14, 1}, {255, 7}}},
        {"usage 0xE2 comes back as the highest code that has it", "61 00 e2 00 00 00 00 10 00 00", {{0x8F, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t> block = Hex(c.block);
        ButtonAssignment back;
        DecodeEventList(block.data(), block.size(), 0, ButtonAssignment{}, back);
        EXPECT_EQ(Events(back), c.events);
        EXPECT_EQ(back.function, fn::kMacro);
    }
}

TEST(EventList, RepeatBytesReadBack)
{
    struct Case { uint8_t t; int type, count; };
    const Case cases[] = {{0x10, 0, 0}, {0x21, 1, 1}, {0x2F, 1, 15}, {0x30, 2, 0}, {0x40, 3, 0}, {0x05, 0, 5}, {0xF3, 3, 3}};
    for (const Case& c : cases) {
        std::vector<uint8_t> block = Hex("61 00 04 00 00 00 00 00 00 00");
        block[7] = c.t;
        ButtonAssignment back;
        DecodeEventList(block.data(), block.size(), 0, ButtonAssignment{}, back);
        EXPECT_EQ(back.repeatType, c.type) << std::hex << int(c.t);
        EXPECT_EQ(back.repeatCount, c.count) << std::hex << int(c.t);
    }
}

TEST(EventList, MacrosRoundTrip)
{
    const ButtonAssignment cases[] = {
        Assignment(0, fn::kMacro, {{0x14, 1}, {255, 100}, {0x14, 0}, {255, 20}, {1, 1}, {255, 30}, {1, 0}}, 1, 4),
        Assignment(5, fn::kMacro, {{16, 1}, {8, 1}, {255, 1}, {8, 0}}, 2),
        Assignment(6, 0xB2, {{0x31, 1}, {255, 30}, {0x31, 0}}, 3),
    };
    for (const ButtonAssignment& sent : cases) {
        const int slot = sent.button - 1;
        const ButtonAssignment back = RoundTrip(sent, slot, ButtonAssignment{});
        EXPECT_EQ(Events(back), Events(sent));
        EXPECT_EQ(back.function, sent.function);
        EXPECT_EQ(back.repeatType, sent.repeatType);
        EXPECT_EQ(back.button, sent.button);
    }
}

TEST(EventList, SourceNumberAgainstTheStoredAssignment)
{
    const ButtonAssignment macro = Assignment(0, fn::kMacro, {{0x14, 1}, {255, 20}, {0x14, 0}}, 0, 0, 7);
    ButtonAssignment otherDelay = macro;
    otherDelay.events[1].value = 500;  // delays are not compared
    EXPECT_EQ(RoundTrip(macro, 0, otherDelay).source, 7);

    ButtonAssignment otherKey = macro;
    otherKey.events[0].code = 0x16;
    EXPECT_EQ(RoundTrip(macro, 0, otherKey).source, -1);

    // A user pattern (click code 1) that changed loses its number.
    const ButtonAssignment user = Pattern(0, 1, {{0, 10}}, 40, 12);
    EXPECT_EQ(RoundTrip(user, 0, Pattern(0, 1, {{0, 11}}, 40, 12)).source, -1);

    // A changed preset keeps its number and replaces the stored preset.
    const ButtonAssignment preset = Pattern(0, 5, {{2, 20}, {0, 25}}, 40, 3);
    std::optional<PatternUpdate> update;
    const ButtonAssignment back = RoundTrip(preset, 0, Pattern(0, 5, {{0, 28}}, 40, 3), &update);
    EXPECT_EQ(back.source, 3);
    ASSERT_TRUE(update);
    EXPECT_EQ(update->number, 3);
    EXPECT_EQ(update->movementCount, 2);
    EXPECT_EQ(update->events[0].code, 5);
    EXPECT_EQ(update->events[4].value, 52 << 8 | 20);

    // A changed preset is written back into its own store entry, so the button must name that
    // entry whatever it held before; otherwise the next apply would send another pattern.
    struct Case { const char* what; ButtonAssignment stored; };
    const Case before[] = {
        {"the same preset, changed", Pattern(0, 5, {{0, 28}}, 40, 3)},
        {"a macro", Assignment(0, fn::kMacro, {{0x14, 1}, {0x14, 0}}, 0, 0, 7)},
        {"another preset", Pattern(0, 2, {{0, 10}}, 40, 0)},
        {"a user pattern", Pattern(0, 1, {{0, 10}}, 40, 12)},
        {"nothing", ButtonAssignment{}},
    };
    for (const Case& c : before) {
        SCOPED_TRACE(c.what);
        const ButtonAssignment read = RoundTrip(preset, 0, c.stored, &update);
        EXPECT_EQ(read.source, 3);
        ASSERT_TRUE(update);
        EXPECT_EQ(update->number, 3);
    }

    // A click code beyond the presets' names no built-in pattern: nothing is written back.
    EXPECT_EQ(RoundTrip(Pattern(0, 11, {{0, 10}}, 40, 3), 0, Pattern(0, 11, {{0, 11}}, 40, 3), &update).source, 3);
    EXPECT_FALSE(update);
}

TEST(EventList, KeyTranslationUsesTheRecordByte)
{
    EXPECT_EQ(RecordUsageOfKey(0x14), 0x04);  // A
    EXPECT_EQ(RecordUsageOfKey(0x36), 0x10);
    EXPECT_EQ(RecordUsageOfKey(0x1D), 0);
    EXPECT_EQ(RecordUsageOfKey(0xF0), 0);
    EXPECT_EQ(KeyOfRecordUsage(0x04), 0x14);
    EXPECT_EQ(KeyOfRecordUsage(0x00), 0x7E);
    EXPECT_EQ(KeyOfRecordUsage(0xE9), 0x96);
    EXPECT_EQ(KeyOfRecordUsage(0xEA), 0x97);
}

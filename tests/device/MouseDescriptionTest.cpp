#include <gtest/gtest.h>

#include <string>

#include "device/StandardMouse.h"
#include "device/sim/MouseDescription.h"
#include "device/sim/SimulatedMouse.h"

using namespace quillet::sim;

// A recording as hid-recorder writes one, two devices, with comments and lines we do not use.
TEST(MouseDescription, ReadsARecordingOfTwoDevices)
{
    const std::string text =
        "# a comment\n"
        "D: 0\n"
        "R: 3 06 00 ff\n"
        "N: Some Mouse\n"
        "P: usb-1/input0\n"
        "I: 3 1b80 1101\n"
        "E: 000000.250000 4 02 00 03 00\n"
        "D: 1\n"
        "R: 2 05 01\n"
        "I: 3 3938 b412\n"
        "F: 3 03 01 02\n"
        "X: something newer\n";
    std::string error;
    const MouseDescription d = ParseMouseDescription(text, error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_EQ(d.nodes.size(), 2u);
    EXPECT_EQ(d.nodes[0].reportDescriptor, (std::vector<uint8_t>{0x06, 0x00, 0xff}));
    EXPECT_EQ(d.nodes[0].name, "Some Mouse");
    EXPECT_EQ(d.nodes[0].phys, "usb-1/input0");
    EXPECT_EQ(d.nodes[0].vendorId, 0x1b80);
    ASSERT_EQ(d.nodes[0].events.size(), 1u);
    EXPECT_DOUBLE_EQ(d.nodes[0].events[0].time, 0.25);
    EXPECT_EQ(d.nodes[1].productId, 0xb412);
    ASSERT_NE(d.nodes[1].FeatureAnswer(3), nullptr);
    EXPECT_EQ(*d.nodes[1].FeatureAnswer(3), (std::vector<uint8_t>{3, 1, 2}));
}

TEST(MouseDescription, BadLinesAreNamedAndGiveNothing)
{
    const struct {
        const char* what;
        std::string text;
        const char* says;
    } cases[] = {
        {"count larger than the bytes", "R: 3 06 00\n", "line 1: the count says 3 bytes"},
        {"more bytes than the count", "R: 1 06 00\n", "more bytes than the count"},
        {"not hex", "R: 1 zz\n", "'zz' is not a hex byte"},
        {"descriptor too long", "R: 5000\n", "more than 4096 bytes"},
        {"ids out of range", "R: 1 06\nI: 3 123456 1\n", "line 2: expected 'I: <bus> <vendor> <product>'"},
        {"no descriptor", "N: x\n", "has no report descriptor"},
        {"empty", "# nothing\n", "no device"},
        {"negative time", "R: 1 06\nE: -1 1 02\n", "is not a time"},
        {"too many devices", [] {
             std::string t;
             for (int i = 0; i <= 16; ++i) t += "R: 1 06\n";
             return t;
         }(), "more than 16 devices"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        const MouseDescription d = ParseMouseDescription(c.text, error);
        EXPECT_TRUE(d.nodes.empty());
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

// What the test mouse writes and reads back is the same mouse; the standard one answers with
// the reports of the default profile.
TEST(MouseDescription, TheStandardMouseSurvivesItsOwnFormat)
{
    const MouseDescription standard = quillet::device::StandardMouseDescription();
    std::string error;
    const MouseDescription again = ParseMouseDescription(FormatMouseDescription(standard), error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_EQ(again.nodes.size(), standard.nodes.size());
    for (std::size_t i = 0; i < again.nodes.size(); ++i) {
        EXPECT_EQ(again.nodes[i].reportDescriptor, standard.nodes[i].reportDescriptor);
        EXPECT_EQ(again.nodes[i].phys, standard.nodes[i].phys);
        EXPECT_EQ(again.nodes[i].featureAnswers, standard.nodes[i].featureAnswers);
    }
    ASSERT_NE(standard.nodes[2].FeatureAnswer(3), nullptr);
    EXPECT_EQ(standard.nodes[2].FeatureAnswer(3)->size(), 40u);
    ASSERT_NE(standard.nodes[3].FeatureAnswer(4), nullptr);
    EXPECT_EQ(standard.nodes[3].FeatureAnswer(4)->size(), 2049u);
}

// The simulated mouse and the kernel-level test mouse leave the same factory: the reports of
// the default profile.
TEST(MouseDescription, TheSimulatedMouseAnswersAsTheStandardMouse)
{
    const MouseDescription standard = quillet::device::StandardMouseDescription();
    EXPECT_EQ(*standard.nodes[2].FeatureAnswer(3), quillet::device::SimulatedMouse::FactorySettingsReport());
    EXPECT_EQ(*standard.nodes[3].FeatureAnswer(4), quillet::device::SimulatedMouse::FactoryButtonReport());
}

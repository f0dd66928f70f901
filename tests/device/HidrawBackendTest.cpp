#include <gtest/gtest.h>

#include <filesystem>

#include "support/FixtureTree.h"
#include "platform/deviceio/hid/HidrawBackend.h"

using namespace quillet::deviceio;
using quillet::test::FixtureTree;

TEST(HidrawBackend, EnumeratesFixtureNodesInNumericOrder)
{
    FixtureTree tree({{"hidraw10", "b-combined"}, {"hidraw2", "a-feature40"}, {"hidraw0", "a-input"},
                      {"hidraw3", "other-vendor"}});
    HidrawBackend backend(tree.sys(), tree.dev());
    const auto list = backend.Enumerate();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].path, tree.node("hidraw0"));
    EXPECT_EQ(list[1].path, tree.node("hidraw2"));
    EXPECT_EQ(list[2].path, tree.node("hidraw3"));
    EXPECT_EQ(list[3].path, tree.node("hidraw10"));

    EXPECT_EQ(list[0].vendorId, 0x3938);
    EXPECT_EQ(list[0].productId, 0x1101);
    EXPECT_EQ(list[0].inputReports, (std::vector<InputReport>{{1, 5}, {2, 4}}));  // boot mouse, stage report
    EXPECT_TRUE(list[0].featureLengths.empty());
    EXPECT_EQ(list[1].featureLengths, std::vector<int>{40});
    EXPECT_EQ(list[2].vendorId, 0x046D);
    EXPECT_EQ(list[3].vendorId, 0x1B80);
    EXPECT_EQ(list[3].productId, 0xB412);
    EXPECT_EQ(list[3].inputReports, (std::vector<InputReport>{{2, 4}}));
    EXPECT_EQ(list[3].outputLengths, std::vector<int>{17});
    EXPECT_EQ(list[3].featureLengths, (std::vector<int>{40, 2049}));
}

TEST(HidrawBackend, MissingRootsGiveNothing)
{
    HidrawBackend backend("/nonexistent/sys", "/nonexistent/dev");
    EXPECT_TRUE(backend.Enumerate().empty());
    EXPECT_EQ(backend.Open("/nonexistent/dev/hidraw0"), nullptr);
}

TEST(HidrawBackend, ParsesHidId)
{
    uint16_t v = 0, p = 0;
    EXPECT_TRUE(ParseHidId("DRIVER=x\nHID_ID=0003:00003938:00001101\n", v, p));
    EXPECT_EQ(v, 0x3938);
    EXPECT_EQ(p, 0x1101);
    EXPECT_FALSE(ParseHidId("HID_NAME=mouse\n", v, p));
    EXPECT_FALSE(ParseHidId("HID_ID=0003:zz\n", v, p));
    EXPECT_FALSE(ParseHidId("HID_ID=0003:000123456:00001101\n", v, p));
}

TEST(HidrawBackend, RequestsOnANodeThatIsNoHidDeviceFail)
{
    // The fixture's device nodes are plain files: open works, the HID requests do not.
    FixtureTree tree({{"hidraw0", "a-feature40"}});
    HidrawBackend backend(tree.sys(), tree.dev());
    auto handle = backend.Open(tree.node("hidraw0"));
    ASSERT_NE(handle, nullptr);
    uint8_t buf[40] = {3};
    EXPECT_FALSE(handle->SetFeature(buf, sizeof buf));
    EXPECT_FALSE(handle->GetFeature(buf, sizeof buf));
    handle->CancelRead();
    EXPECT_EQ(handle->ReadInput(buf, sizeof buf).status, ReadStatus::Cancelled);
}

#include <gtest/gtest.h>

#include "support/CliHome.h"
#include "TestProfiles.h"
#include "device/codec/ButtonReport.h"
#include "profile/ProfileStore.h"

using namespace quillet;
using quillet::test::RunProcess;
using quillet::test::TempDir;

namespace {

class ReportCommand : public test::CliHome {
protected:
    void SetUp() override
    {
        StoreImage image;
        image.global.profileCount = 3;
        image.global.active = 1;
        image.profiles[1].dpiCurrent = 6;
        image.profiles[1].buttons[2] = test::Assignment(2, fn::kMacro, {{0x14, 1}, {255, 20}, {0x14, 0}}, 0, 0, 9);
        image.profiles[2].liftHeight = 2;
        ASSERT_TRUE(SaveStore(settings, image));
    }
};

}  // namespace

TEST_F(ReportCommand, PrintsTheReportsOfTheActiveOrChosenProfile)
{
    auto settingsHex = Run({"report", "settings", "--file", settings});
    ASSERT_EQ(settingsHex.status, 0) << settingsHex.err;
    ASSERT_EQ(settingsHex.out.size(), 81u);
    EXPECT_EQ(settingsHex.out.substr(0, 4), "0306");  // the active profile's stage
    auto slot2 = Run({"report", "settings", "--file", settings, "--profile", "2"});
    EXPECT_EQ(slot2.out.substr(74, 2), "02");  // lift-off height, byte 37

    auto buttons = Run({"report", "buttons", "--file", settings});
    ASSERT_EQ(buttons.status, 0) << buttons.err;
    ASSERT_EQ(buttons.out.size(), 4099u);
    EXPECT_EQ(buttons.out.find_first_not_of("0123456789abcdef"), 4098u);
    EXPECT_EQ(buttons.out.substr(0, 2), "04");
}

TEST_F(ReportCommand, DecodeReadsBackWhatReportPrints)
{
    auto buttons = Run({"report", "buttons", "--file", settings});
    // Against the stored profile the macro keeps its number; against a default profile it has none.
    auto stored = Run({"decode", "buttons", "-", "--file", settings}, buttons.out);
    ASSERT_EQ(stored.status, 0) << stored.err;
    EXPECT_EQ(stored.out.rfind("{\"slot\": 1, \"section\": 1,", 0), 0u) << stored.out;
    EXPECT_NE(stored.out.find("\"ButtonAssigned2\": {\"button\": 3, \"function\": 166, \"count\": 3"), std::string::npos)
        << stored.out;
    EXPECT_NE(stored.out.find("\"source\": 9"), std::string::npos);
    auto fresh = Run({"decode", "buttons", buttons.out.substr(0, 4098)});
    ASSERT_EQ(fresh.status, 0) << fresh.err;
    EXPECT_EQ(fresh.out.find("\"source\": 9"), std::string::npos);

    auto settingsHex = Run({"report", "settings", "--file", settings});
    auto decoded = Run({"decode", "settings", settingsHex.out.substr(0, 80)});
    ASSERT_EQ(decoded.status, 0) << decoded.err;
    EXPECT_NE(decoded.out.find("\"DPI_Cur\": 6"), std::string::npos);
}

TEST_F(ReportCommand, BadInputGetsAClearMessage)
{
    struct Case { std::vector<std::string> args; const char* message; int status = 1; };
    const Case cases[] = {
        {{"decode", "settings", "0303"}, "needs 80 hex digits (40 bytes), got 4"},
        {{"decode", "settings", std::string(80, 'g')}, "not hexadecimal"},
        {{"decode", "settings", "04" + std::string(78, '0')}, "starts with its ID 03"},
        {{"decode", "buttons", std::string(4098, '0')}, "starts with its ID 04"},
        {{"decode", "buttons"}, "one HEX argument", 2},
        {{"report", "lights", "--file", settings}, "unknown report 'lights'", 2},
        {{"report", "settings", "--file", settings, "--profile", "4"}, "profile '4' does not exist"},
        {{"report", "settings", "--file", "/nonexistent/Quillet"}, "cannot read"},
    };
    for (const Case& c : cases) {
        auto r = Run(c.args);
        EXPECT_EQ(r.status, c.status) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
}

TEST_F(ReportCommand, WarnsAboutButtonsThatDoNotFit)
{
    StoreImage image;
    for (int s = 0; s < 3; ++s) {
        ButtonAssignment& b = image.profiles[0].buttons[static_cast<std::size_t>(s)];
        b = test::Assignment(s, fn::kMacro, {});
        for (auto& e : b.events) e = {0x14, 0, 1};
        b.eventCount = 92;
    }
    ASSERT_TRUE(SaveStore(settings, image));
    auto r = Run({"report", "buttons", "--file", settings});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.err.find("button 3 is sent without its event list"), std::string::npos) << r.err;
    EXPECT_EQ(r.out.size(), 4099u);
}

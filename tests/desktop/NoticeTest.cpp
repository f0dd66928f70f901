// The agent's on-screen notices reach the desktop's notification service: on a DPI button press
// and on an apply, each replacing the previous one, and never when the settings turn them off.
#include "support/AgentFixture.h"
#include "NotificationServer.h"

#include "platform/os/ini/IniFile.h"
#include "platform/window/ipc/WindowMessages.h"

namespace {

class NoticeTest : public AgentFixture {
protected:
    void SetUp() override
    {
        AgentFixture::SetUp();
        ASSERT_TRUE(server_.Register());
    }
    void TearDown() override
    {
        server_.Unregister();
        AgentFixture::TearDown();
    }
    bool WaitForNotices(std::size_t n) { return WaitFor([&] { return server_.Received().size() >= n; }); }

    NotificationServer server_;
};

TEST_F(NoticeTest, DpiPressAndApplyShowProfileStageAndDpiReplacingTheLastNotice)
{
    WriteSettings(2, [](quillet::ProfileSettings& p) {
        p.name = "Sniper";
        p.dpiValue = {1, 2, 3, 4, 5, 6, 7};
        p.dpiCurrent = 0;
    });
    StartAgent();
    ASSERT_EQ(Ctl({"sim", "dpi"}), 0);
    ASSERT_TRUE(WaitForNotices(1));
    const Notice first = server_.Received()[0];
    EXPECT_EQ(first.summary, "Sniper");
    // The simulated mouse starts on the fourth stage: the press moves it to the fifth, counted
    // from 1 as people count, with its figure (resolution code 5).
    EXPECT_EQ(first.body, QStringLiteral("DPI stage 5 of 7: 4000 DPI"));
    EXPECT_EQ(first.replacesId, 0u);
    EXPECT_EQ(first.hints.value("suppress-sound").toBool(), true);
    EXPECT_EQ(first.icon, "norvale-quillet");
    EXPECT_GT(first.timeoutMs, 0);

    ASSERT_EQ(Ctl({"sim", "dpi"}), 0);
    ASSERT_TRUE(WaitForNotices(2));
    EXPECT_EQ(server_.Received()[1].replacesId, 42u) << "the second notice replaces the first";

    ASSERT_EQ(Ctl({"apply"}), 0);
    ASSERT_TRUE(WaitForNotices(3));
    EXPECT_EQ(server_.Received()[2].summary, "Sniper");
    EXPECT_TRUE(server_.Received()[2].body.startsWith("Profile applied. DPI stage ")) << server_.Received()[2].body.toStdString();
    EXPECT_EQ(server_.Received()[2].replacesId, 42u);
}

TEST_F(NoticeTest, ShowOsdZeroShowsNothingAndTheDpiFollowStillWorks)
{
    WriteSettings(0);
    quillet::ini::WriteProfileInt(settingsPath(), "Setting", "Show_OSD", 0);
    StartAgent();
    OpenConfigurator();
    ASSERT_EQ(Ctl({"sim", "dpi"}), 0);
    ASSERT_TRUE(WaitFor([&] { return !MessagesOf(quillet::ipc::MsgShowDpiStage).empty(); }));
    ASSERT_EQ(Ctl({"apply"}), 0);
    RoundTrip();  // a notice of the press or the apply would have come before the answer
    EXPECT_TRUE(server_.Received().empty());

    // Switched on while the agent runs: the next press shows it (no restart needed).
    quillet::ini::WriteProfileInt(settingsPath(), "Setting", "Show_OSD", 1);
    ASSERT_EQ(Ctl({"sim", "dpi"}), 0);
    EXPECT_TRUE(WaitForNotices(1));
}

}  // namespace

// The profile's pointer settings reach the desktop only while the mouse is attached, and the
// desktop gets its own back. The real gsettings, on GLib's key-file back end in the test's home.
#include "AgentFixture.h"
#include "../pointer_desktops/SwayStandIn.h"
#include "support/GnomeMouse.h"

class AgentPointer : public AgentFixture {
protected:
    void SetUp() override
    {
        AgentFixture::SetUp();
        env_.insert("XDG_CURRENT_DESKTOP", "GNOME");
        env_.insert("GSETTINGS_BACKEND", "keyfile");
        if (!Gnome().Available())
            GTEST_SKIP() << "gsettings or the GNOME mouse schema is not installed";
    }
    void SetDesktop(const char* speed, const char* profile, const char* doubleClick)
    {
        Gnome().SetDesktop(speed, profile, doubleClick);
    }
    std::string Desktop() { return Gnome().Desktop(); }
    // gsettings with the agent's environment (its home and desktop).
    quillet::test::GnomeMouse Gnome() const { return quillet::test::GnomeMouse(env_); }
};

TEST_F(AgentPointer, OnlyWhileTheMouseIsAttached)
{
    SetDesktop("0.5", "adaptive", "400");
    const std::string own = "0.5 'adaptive' 400";
    const std::string ours = "1.0 'flat' 680";
    WriteSettings(0, [](quillet::ProfileSettings& p) {
        p.mouseSpeed = 10;
        p.mouseEnhance = 0;
        p.doubleClickSpeed = 4;
    });
    StartAgent();
    EXPECT_EQ(Desktop(), ours) << "applied after the start-up read-back";
    WaitPastReadBackWindow();
    ASSERT_EQ(Ctl({"sim", "unplug"}), 0);
    EXPECT_TRUE(WaitFor([&] { return Desktop() == own; })) << Desktop();
    ASSERT_EQ(Ctl({"sim", "plug"}), 0);
    EXPECT_TRUE(WaitFor([&] { return Desktop() == ours; })) << Desktop();
    EXPECT_EQ(StopAgent(), 0);
    EXPECT_EQ(Desktop(), own) << "given back when the agent ends";

    // Without the mouse, neither the start nor an apply touches the desktop.
    StartAgent();
    WaitPastReadBackWindow();
    ASSERT_EQ(Ctl({"sim", "unplug"}), 0);
    ASSERT_TRUE(WaitFor([&] { return Desktop() == own; }));
    EXPECT_EQ(StopAgent(), 0);
    SetDesktop("-0.25", "default", "500");
    const std::string changedSince = "-0.25 'default' 500";
    StartAgent();
    EXPECT_EQ(Desktop(), changedSince);
    EXPECT_EQ(Ctl({"apply"}), 1);
    EXPECT_EQ(Desktop(), changedSince);
    EXPECT_EQ(StopAgent(), 0);
    EXPECT_EQ(Desktop(), changedSince);
}

// The same on sway, through the swaymsg stand-in: only our mouse changes.
class AgentSwayPointer : public AgentFixture {
protected:
    void SetUp() override
    {
        AgentFixture::SetUp();
        sway_ = home_.toStdString() + "/sway";
        quillet::test::SeedSway(sway_);
        env_.insert("XDG_CURRENT_DESKTOP", "sway");
        env_.insert("FAKE_SWAY_DIR", QString::fromStdString(sway_));
        env_.insert("PATH", QStringLiteral(QUILLET_SOURCE_DIR "/tests/pointer_desktops/standins:") + env_.value("PATH"));
    }
    std::string Ours() { return quillet::test::SwayValues(sway_, "inputs", quillet::test::kSwayOurMouse); }
    // What the agent recorded and asked swaymsg, for a failure's message.
    std::string Told()
    {
        return Ours() + "\nrecord:\n" + quillet::test::ReadFile((home_ + "/config/Norvale/Quillet/Pointer").toStdString()) +
               "swaymsg calls:\n" + quillet::test::ReadFile(sway_ + "/log");
    }
    std::string Other() { return quillet::test::SwayValues(sway_, "inputs", quillet::test::kSwayOtherMouse); }
    std::string sway_;
};

TEST_F(AgentSwayPointer, OurMouseOnlyWhileItIsAttached)
{
    const std::string own = Ours();
    const std::string other = Other();
    WriteSettings(0, [](quillet::ProfileSettings& p) {
        p.mouseSpeed = 8;
        p.mouseEnhance = 0;
        p.scrollSpeed = 6;
        p.scrollPage = 0;
    });
    const std::string ours = "0.60|flat|2.000";
    StartAgent();
    EXPECT_TRUE(WaitFor([&] { return Ours() == ours; })) << Told();
    EXPECT_EQ(Other(), other);
    WaitPastReadBackWindow();
    ASSERT_EQ(Ctl({"sim", "unplug"}), 0);
    EXPECT_TRUE(WaitFor([&] { return Ours() == own; })) << Ours();
    ASSERT_EQ(Ctl({"sim", "plug"}), 0);
    EXPECT_TRUE(WaitFor([&] { return Ours() == ours; })) << Ours();
    EXPECT_EQ(StopAgent(), 0);
    EXPECT_EQ(Ours(), own) << "given back when the agent ends";
    EXPECT_EQ(Other(), other);
}

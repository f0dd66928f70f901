// The profile's pointer settings reach the desktop only while the mouse is attached, and the
// desktop gets its own back: GNOME through the real gsettings (on GLib's key-file back end in the
// test's home), sway and KDE Plasma through stand-ins of their interfaces (tests/pointer_desktops).
#include "AgentFixture.h"
#include "../pointer_desktops/SwayStandIn.h"
#include "support/GnomeMouse.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>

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

// KDE Plasma on Wayland, through a stand-in KWin on the same private bus.
class AgentKwinPointer : public AgentFixture {
protected:
    void SetUp() override
    {
        AgentFixture::SetUp();
        env_.insert("XDG_CURRENT_DESKTOP", "KDE");
        env_.insert("XDG_SESSION_TYPE", "wayland");
        kwin_.start(QStringLiteral(QUILLET_FAKE_KWIN),
                    {"event5|14648|4353|Norvale Quillet Mouse", "event6|1133|49291|Logitech G Mouse"});
        ASSERT_TRUE(kwin_.waitForStarted());
        ASSERT_TRUE(WaitFor([] {
            return QDBusConnection::sessionBus().interface()->isServiceRegistered("org.kde.KWin").value();
        }));
    }
    void TearDown() override
    {
        AgentFixture::TearDown();
        kwin_.kill();
        kwin_.waitForFinished();
    }
    // pointerAcceleration, flat and scrollFactor of a device.
    std::string Device(const char* sysName)
    {
        std::string text;
        for (const char* p : {"pointerAcceleration", "pointerAccelerationProfileFlat", "scrollFactor"}) {
            QDBusMessage call = QDBusMessage::createMethodCall(
                "org.kde.KWin", QString("/org/kde/KWin/InputDevice/") + sysName, "org.freedesktop.DBus.Properties", "Get");
            call << QString("org.kde.KWin.InputDevice") << QString(p);
            const QDBusMessage reply = QDBusConnection::sessionBus().call(call);
            text += (text.empty() ? "" : " ") +
                    reply.arguments().value(0).value<QDBusVariant>().variant().toString().toStdString();
        }
        return text;
    }
    QProcess kwin_;
};

TEST_F(AgentKwinPointer, OurMouseOnlyWhileItIsAttached)
{
    const std::string own = Device("event5");
    const std::string other = Device("event6");
    WriteSettings(0, [](quillet::ProfileSettings& p) {
        p.mouseSpeed = 3;
        p.mouseEnhance = 0;
        p.scrollSpeed = 9;
        p.scrollPage = 0;
    });
    const std::string ours = "-0.4 true 3";
    StartAgent();
    EXPECT_TRUE(WaitFor([&] { return Device("event5") == ours; })) << Device("event5");
    EXPECT_EQ(Device("event6"), other);
    WaitPastReadBackWindow();
    ASSERT_EQ(Ctl({"sim", "unplug"}), 0);
    EXPECT_TRUE(WaitFor([&] { return Device("event5") == own; })) << Device("event5");
    ASSERT_EQ(Ctl({"sim", "plug"}), 0);
    EXPECT_TRUE(WaitFor([&] { return Device("event5") == ours; })) << Device("event5");
    EXPECT_EQ(StopAgent(), 0);
    EXPECT_EQ(Device("event5"), own) << "given back when the agent ends";
    EXPECT_EQ(Device("event6"), other);
}

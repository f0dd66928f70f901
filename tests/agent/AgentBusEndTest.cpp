// The agent and its session bus: a caller that sends the menu a flood of ids does not knock it
// off the bus, and when the bus itself goes (the session ended) the agent gives the desktop its
// pointer settings back and ends. The real hid on a bus of the test's own, the desktop's
// settings through the real gsettings (GLib's key-file back end, which needs no bus).
#include "AgentFixture.h"
#include "support/GnomeMouse.h"
#include "support/TestPanel.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace {

class AgentBusEnd : public AgentFixture {
protected:
    void TearDown() override
    {
        if (bus_ && bus_->state() != QProcess::NotRunning) {
            bus_->kill();
            bus_->waitForFinished(5000);
        }
        AgentFixture::TearDown();
    }

    // A session bus of the agent's own, so the test can end it; its address goes to the agent
    // and to quilletctl.
    void StartOwnBus()
    {
        bus_ = std::make_unique<QProcess>();
        bus_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        bus_->start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address=1"});
        ASSERT_TRUE(bus_->waitForStarted(10000));
        ASSERT_TRUE(WaitFor([&] { return bus_->canReadLine(); }, 10000)) << "dbus-daemon gave no address";
        env_.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromLatin1(bus_->readLine()).trimmed());
    }

    std::unique_ptr<QProcess> bus_;
};

}  // namespace

TEST_F(AgentBusEnd, AMenuCallWithAMillionIdsIsAnsweredAndTheAgentStaysOnTheBus)
{
    quillet::test::TestPanel panel(QDBusConnection::sessionBus());
    ASSERT_TRUE(panel.registered());
    StartAgent();
    ASSERT_TRUE(WaitFor([&] { return !panel.items().isEmpty(); }, 10000)) << "the panel shows the item";
    const QString item = panel.items().last();

    const QList<int> ids(1000000, 1);  // a 4 MB message
    const QDBusMessage reply = panel.Call(item, QStringLiteral("/MenuBar"), QStringLiteral("com.canonical.dbusmenu"),
                                          QStringLiteral("GetGroupProperties"), {QVariant::fromValue(ids), QStringList()});
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    QList<quillet::platform::MenuItemProperties> items;
    qvariant_cast<QDBusArgument>(reply.arguments().value(0)) >> items;
    EXPECT_EQ(items.size(), 1) << "item 1, once";
    EXPECT_TRUE(panel.OnBus(item));
    EXPECT_EQ(Ctl({"status"}), 0);
    EXPECT_EQ(Ctl({"apply"}), 0);
    EXPECT_EQ(StopAgent(), 0);
}

TEST_F(AgentBusEnd, WhenItsSessionBusGoesTheAgentGivesTheDesktopItsValuesBackAndEnds)
{
    env_.insert("XDG_CURRENT_DESKTOP", "GNOME");
    env_.insert("GSETTINGS_BACKEND", "keyfile");
    const quillet::test::GnomeMouse gnome(env_);
    if (!gnome.Available())
        GTEST_SKIP() << "gsettings or the GNOME mouse schema is not installed";
    gnome.SetDesktop("0.5", "adaptive", "400");
    WriteSettings(0, [](quillet::ProfileSettings& p) {
        p.mouseSpeed = 10;
        p.mouseEnhance = 0;
        p.doubleClickSpeed = 4;
    });
    StartOwnBus();
    StartAgent();
    ASSERT_EQ(gnome.Desktop(), "1.0 'flat' 680") << "the profile's values while the agent runs";

    bus_->kill();
    ASSERT_TRUE(bus_->waitForFinished(5000));
    // A bound for a hang: the agent notices at once.
    EXPECT_TRUE(WaitFor([&] { return agent_->state() == QProcess::NotRunning; }, 20000)) << "the agent outlived its bus";
    EXPECT_EQ(agent_->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(agent_->exitCode(), 0);
    EXPECT_EQ(gnome.Desktop(), "0.5 'adaptive' 400") << "the desktop's own values are back";
}

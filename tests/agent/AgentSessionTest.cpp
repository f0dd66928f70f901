// The real agent with the simulated mouse: its tray icon, and its start without a session bus
// or in a new account.
#include "AgentFixture.h"
#include "support/TestPanel.h"

#include "platform/os/ini/IniFile.h"
#include "platform/window/ipc/WindowMessages.h"
#include "profile/ProfileStore.h"

#include <QDBusConnection>
#include <QFile>

#include <optional>

namespace {
constexpr quint32 kCommand = 0x111;
}  // namespace

TEST_F(AgentFixture, TrayIconFollowsTheFlagTheMenuAndTheMouse)
{
    const QString agent = QStringLiteral("Norvale Quillet_Hid");
    // The desktop's panel: the icon is an item it shows, with the menu it opens.
    quillet::test::TestPanel panel(QDBusConnection::sessionBus());
    ASSERT_TRUE(panel.registered());
    auto tray = [&] {
        QString out;
        Ctl({"status"}, &out);
        return out.contains("tray icon: shown");
    };
    auto onPanel = [&] { return !panel.items().isEmpty() && panel.OnBus(panel.items().last()); };
    StartAgent();
    EXPECT_TRUE(tray()) << "shown after the start-up read-back (flag 1 by default)";
    ASSERT_TRUE(WaitFor(onPanel, 10000)) << "the panel shows the item";
    const QString item = panel.items().last();

    // The menu's texts come from the language the settings file has when it opens.
    ASSERT_EQ(Ctl({"global", "lan_id", "1"}), 0);
    EXPECT_EQ(panel.OpenMenu(item), QStringList({"Open Norvale Quillet", "Hide this icon"}));
    ASSERT_EQ(Ctl({"global", "lan_id", "0"}), 0);
    EXPECT_EQ(panel.OpenMenu(item), QStringList({"Otevřít Norvale Quillet", "Skrýt tuto ikonu"}));

    // The menu's second item hides it; the next apply with the flag 1 shows it again.
    panel.ClickMenuItem(item, 2);
    EXPECT_TRUE(WaitFor([&] { return !onPanel(); }, 10000)) << "the item leaves the panel";
    EXPECT_FALSE(tray());
    EXPECT_EQ(Ctl({"apply"}), 0);
    EXPECT_TRUE(tray());
    EXPECT_TRUE(WaitFor(onPanel, 10000)) << "back on the panel";
    // The window message of the menu's second item does the same.
    EXPECT_EQ(quillet::ipc::SendToWindow(agent, kCommand, 6002, 0), std::optional<qint64>(0));
    EXPECT_FALSE(tray());
    EXPECT_EQ(Ctl({"apply"}), 0);
    EXPECT_TRUE(tray());
    // A click on the item, like a double click elsewhere, starts the configurator.
    panel.Activate(panel.items().last());
    EXPECT_TRUE(WaitFor([] { return quillet::ipc::WindowExists("Norvale Quillet"); }, 15000));
    quillet::ipc::PostToWindow("Norvale Quillet", quillet::ipc::WmClose, 0, 0);
    EXPECT_TRUE(WaitFor([] { return !quillet::ipc::WindowExists("Norvale Quillet"); }, 10000));

    // An apply with the flag 0 hides it, also when the mouse refuses the profile.
    WriteSettings(0);
    quillet::ini::WriteProfileInt(settingsPath(), "Setting", "Show_TrayIcon", 0);
    ASSERT_EQ(Ctl({"sim", "refuse", "5"}), 0);
    EXPECT_EQ(Ctl({"apply"}), 1);
    EXPECT_FALSE(tray());
    EXPECT_TRUE(WaitFor([&] { return !onPanel(); }, 10000));
    // Mouse messages of the icon: a double click starts the configurator, a right click asks
    // the panel to open the menu, others do nothing. None of them changes the icon.
    struct Case {
        quint32 message;
        bool startsConfigurator;
    } const cases[] = {{0x200, false}, {0x202, false}, {0x204, false}, {0x203, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(quillet::ipc::SendToWindow(agent, 0x465, 128, c.message), std::optional<qint64>(0));
        RoundTrip();
        EXPECT_FALSE(tray());
        if (c.startsConfigurator) {
            EXPECT_TRUE(WaitFor([] { return quillet::ipc::WindowExists("Norvale Quillet"); }, 15000));
            quillet::ipc::PostToWindow("Norvale Quillet", quillet::ipc::WmClose, 0, 0);
        } else {
            EXPECT_FALSE(quillet::ipc::WindowExists("Norvale Quillet"));
        }
    }
    EXPECT_TRUE(WaitFor([] { return !quillet::ipc::WindowExists("Norvale Quillet"); }, 10000))
        << "the configurator it started is closed again";
    EXPECT_EQ(Ctl({"status"}), 0);
}

TEST_F(AgentFixture, RunsWithoutASessionBusOrARuntimeFolder)
{
    struct Case {
        const char* variable;
        QString value;
        bool reachable;
    };
    const Case cases[] = {
        {"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + home_ + "/no-bus", false},
        {"XDG_RUNTIME_DIR", home_ + "/no-runtime-folder", true},  // no single-instance lock
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variable);
        WriteSettings(1);
        quillet::WriteDeviceFlag(settingsPath(), false);
        QProcessEnvironment env = env_;
        env.insert(c.variable, c.value);
        QProcess agent;
        agent.setProcessEnvironment(env);
        agent.start(QStringLiteral(QUILLET_PROGRAM_BUILD_DIR) + "/hid", {});
        ASSERT_TRUE(agent.waitForStarted(5000));
        // It still reads the mouse back.
        EXPECT_TRUE(WaitFor([&] { return SettingsInt("Setting", "Device") == 1; }, 5000));
        EXPECT_EQ(agent.state(), QProcess::Running);
        EXPECT_EQ(Ctl({"status"}), c.reachable ? 0 : 1);
        ::kill(static_cast<pid_t>(agent.processId()), SIGTERM);
        ASSERT_TRUE(agent.waitForFinished(5000));
        EXPECT_EQ(agent.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(agent.exitCode(), 0);
    }
}

TEST_F(AgentFixture, ASettingsFileItCreatesSpeaksTheDesktopsLanguage)
{
    env_.insert("LANG", "de_DE.UTF-8");
    env_.insert("LC_ALL", "");
    env_.insert("LC_MESSAGES", "");
    env_.insert("LANGUAGE", "");
    StartAgent();
    EXPECT_EQ(SettingsInt("Setting", "lan_id"), 1);
    EXPECT_EQ(StopAgent(), 0);
    // An existing file keeps its language.
    env_.insert("LANG", "cs_CZ.UTF-8");
    StartAgent();
    EXPECT_EQ(SettingsInt("Setting", "lan_id"), 1);
}

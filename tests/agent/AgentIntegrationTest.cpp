// The real agent with the simulated mouse, on a private session bus.
#include "AgentFixture.h"
#include "support/FixtureTree.h"
#include "support/TestPanel.h"

#include "device/sim/SimulatedMouse.h"
#include "platform/os/ini/IniFile.h"
#include "platform/window/ipc/WindowMessages.h"
#include "profile/ProfileStore.h"
#include "profile/ProgramRules.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QFile>

#include <csignal>
#include <fstream>
#include <random>

using quillet::device::SimulatedMouse;

namespace {
constexpr quint32 kReload = 0x505, kShowDpi = 0x506, kDeviceState = 0x915, kCommand = 0x111;
// The simulated mouse starts on stage index 3; the agent reads it back into the active profile.
constexpr int kStartStage = 3;

void SetScreenLocked(bool locked)
{
    QDBusMessage signal = QDBusMessage::createSignal("/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver",
                                                     "ActiveChanged");
    signal << locked;
    QDBusConnection::sessionBus().send(signal);
}
}  // namespace

TEST_F(AgentFixture, StartUpReadsTheMouseBackIntoTheActiveProfile)
{
    WriteSettings(2, [](quillet::ProfileSettings& p) {
        p.dpiCurrent = 0;
        p.doubleClickSpeed = 10;
        p.mouseSpeed = 7;
    });
    quillet::WriteDeviceFlag(settingsPath(), false);
    OpenConfigurator();
    StartAgent();

    EXPECT_EQ(SettingsInt("Profile2Setting", "DPI_Cur"), SimulatedMouse::FactorySettingsReport()[1]);
    EXPECT_EQ(SettingsInt("Profile0Setting", "DPI_Cur"), 3) << "only the active profile is read back";
    EXPECT_EQ(SettingsInt("Setting", "Device"), 1);
    ASSERT_TRUE(WaitFor([&] { return !MessagesOf(kReload).empty(); }));
    EXPECT_EQ(MessagesOf(kReload), std::vector<Message>({{kReload, 0, 0}}));

    // The profile's pointer settings were applied (recorded: no desktop in the test).
    const std::string pointer = (home_ + "/config/Norvale/Quillet/Pointer").toStdString();
    EXPECT_EQ(quillet::ini::GetProfileString(pointer, "Mouse", "DoubleClickSpeed", ""), "200");
    EXPECT_EQ(quillet::ini::GetProfileString(pointer, "Mouse", "PointerSpeed", ""), "14");
    EXPECT_EQ(quillet::ini::GetProfileString(pointer, "Mouse", "Desktop", ""), "none");
}

// An agent that was killed while a program's profile was on the mouse: the next one reads the
// mouse back into that program's slot and gives the mouse the active profile again.
TEST_F(AgentFixture, AProgramsProfileLeftOnTheMouseGoesBackIntoItsOwnSlot)
{
    WriteSettings(2, [](quillet::ProfileSettings& p) { p.dpiCurrent = 0; });
    const std::string inForce = quillet::ProgramInForcePath(settingsPath());
    ASSERT_TRUE(quillet::WriteProgramInForce(inForce, 4));
    StartAgent();

    EXPECT_EQ(SettingsInt("Profile4Setting", "DPI_Cur"), SimulatedMouse::FactorySettingsReport()[1]);
    EXPECT_EQ(SettingsInt("Profile2Setting", "DPI_Cur"), 0) << "the active profile is not overwritten";
    EXPECT_EQ(SimLine("settings"), ReportLine("settings")) << "the mouse holds the active profile again";
    EXPECT_FALSE(QFile::exists(QString::fromStdString(inForce)));
}

TEST_F(AgentFixture, AnApplyOrResetTheMouseDidNotGetLeavesTheProgramsProfileToItsOwnSlot)
{
    for (const char* command : {"apply", "reset"}) {
        SCOPED_TRACE(command);
        WriteSettings(2, [](quillet::ProfileSettings& p) { p.dpiCurrent = 0; });
        const std::string inForce = quillet::ProgramInForcePath(settingsPath());
        ASSERT_TRUE(quillet::WriteProgramInForce(inForce, 4));
        {
            // A killed agent left profile 4 on a mouse that is now unplugged.
            std::ofstream state((home_ + "/mouse-state").toStdString());
            state << "plugged=0\nsettings=" << Hex(SimulatedMouse::FactorySettingsReport()).remove(' ').toStdString()
                  << "\nbuttons=" << Hex(SimulatedMouse::FactoryButtonReport()).remove(' ').toStdString() << "\n";
        }
        StartAgent();
        EXPECT_EQ(Ctl({command}), 1) << "no mouse to send to";
        WaitPastReadBackWindow();
        ASSERT_EQ(Ctl({"sim", "plug"}), 0);
        SettleDeviceChanges();

        EXPECT_EQ(SettingsInt("Profile2Setting", "DPI_Cur"), 0) << "the active profile is not overwritten";
        EXPECT_EQ(SettingsInt("Profile4Setting", "DPI_Cur"), SimulatedMouse::FactorySettingsReport()[1]);
        EXPECT_EQ(SimLine("settings"), ReportLine("settings")) << "the mouse holds the active profile again";
        EXPECT_FALSE(QFile::exists(QString::fromStdString(inForce)));
        StopAgent();
    }
}

TEST_F(AgentFixture, ASecondAgentEndsAtOnce)
{
    StartAgent();
    QProcessEnvironment withoutLock = env_;
    withoutLock.insert("XDG_RUNTIME_DIR", home_ + "/no-runtime-folder");
    for (const QProcessEnvironment& env : {env_, withoutLock}) {
        QProcess second;
        second.setProcessEnvironment(env);
        second.start(QStringLiteral(QUILLET_PROGRAM_BUILD_DIR) + "/hid", {});
        ASSERT_TRUE(second.waitForFinished(5000)) << env.value("XDG_RUNTIME_DIR").toStdString();
        EXPECT_EQ(second.exitCode(), 0);
        EXPECT_EQ(Ctl({"status"}), 0) << "the first agent keeps running";
    }
}

TEST_F(AgentFixture, ApplySendsExactlyTheProfileReportsAndRetriesRefusals)
{
    StartAgent();
    // What the configurator does: save everything, then send the apply.
    WriteSettings(3, [](quillet::ProfileSettings& p) {
        p.dpiCurrent = 5;
        p.pollRate = 1;
        p.liftHeight = 1;
        p.lightType = 2;
        p.buttons[2].function = 0xD0;
        p.scrollPage = 1;
    });
    const QString settings = ReportLine("settings");
    const QString buttons = ReportLine("buttons");
    ASSERT_EQ(settings.size(), 80);
    ASSERT_NE(SimLine("settings"), settings) << "the profile differs from the mouse's";

    ASSERT_EQ(Ctl({"sim", "refuse", "2"}), 0);
    QString out;
    EXPECT_EQ(Ctl({"apply"}, &out), 0);
    EXPECT_EQ(SimLine("settings"), settings);
    EXPECT_EQ(SimLine("buttons"), buttons);
    EXPECT_EQ(PendingRefusals(), 0);
    const std::string pointer = (home_ + "/config/Norvale/Quillet/Pointer").toStdString();
    EXPECT_EQ(quillet::ini::GetProfileString(pointer, "Mouse", "WheelScrollLines", ""), "4294967295");

    // Five attempts, then the apply gives up and the mouse keeps what it had.
    WriteSettings(3, [](quillet::ProfileSettings& p) { p.dpiCurrent = 1; });
    ASSERT_EQ(Ctl({"sim", "refuse", "6"}), 0);
    EXPECT_EQ(Ctl({"apply"}), 1);
    EXPECT_EQ(PendingRefusals(), 1);
    EXPECT_EQ(SimLine("settings"), settings);
    EXPECT_EQ(Ctl({"status"}), 0);
}

TEST_F(AgentFixture, ApplyFromASettingsFileItCannotReadSendsNothing)
{
    StartAgent();
    WriteSettings(0, [](quillet::ProfileSettings& p) {
        p.pollRate = 1;
        p.lightType = 2;
    });
    ASSERT_EQ(Ctl({"apply"}), 0);
    const QString applied = SimLine("settings");
    ASSERT_EQ(applied, ReportLine("settings"));
    ASSERT_NE(applied, Hex(SimulatedMouse::FactorySettingsReport()));

    // Too large to read: the mouse keeps what it has rather than getting the defaults.
    ASSERT_TRUE(QFile::resize(QString::fromStdString(settingsPath()), quillet::ini::IniFile::kMaxFileBytes + 1));
    EXPECT_EQ(Ctl({"apply"}), 1) << "quilletctl says the apply failed";
    EXPECT_EQ(SimLine("settings").toStdString(), applied.toStdString());
    EXPECT_EQ(Ctl({"status"}), 0);
}

TEST_F(AgentFixture, DpiButtonWritesDpiCurAndTellsTheConfigurator)
{
    WriteSettings(2);
    StartAgent();
    OpenConfigurator();
    ASSERT_EQ(SettingsInt("Profile2Setting", "DPI_Cur"), kStartStage);
    QString out;
    ASSERT_EQ(Ctl({"sim", "dpi"}, &out), 0);
    EXPECT_EQ(out.toStdString(), "dpi stage: 4 (DPI_Cur; stage 5 of 7)\n");
    ASSERT_TRUE(WaitFor([&] { return !MessagesOf(kShowDpi).empty(); }));
    EXPECT_EQ(MessagesOf(kShowDpi), std::vector<Message>({{kShowDpi, 2, kStartStage + 1}}));
    EXPECT_EQ(SettingsInt("Profile2Setting", "DPI_Cur"), kStartStage + 1);
}

TEST_F(AgentFixture, UnplugTellsTheConfiguratorAndAPlugBurstReadsBackOnce)
{
    StartAgent();
    OpenConfigurator();
    WaitPastReadBackWindow();
    ASSERT_EQ(Ctl({"sim", "unplug"}), 0);
    // One device change per interface, merged as the real ones are: one failed read-back.
    ASSERT_TRUE(WaitFor([&] { return !MessagesOf(kDeviceState).empty(); }));
    RoundTrip();
    EXPECT_EQ(MessagesOf(kDeviceState), std::vector<Message>(1, Message{kDeviceState, 0x917, 0}));
    EXPECT_EQ(SettingsInt("Setting", "Device"), 1) << "the flag keeps its last value";
    QString status;
    Ctl({"status"}, &status);
    EXPECT_TRUE(status.contains("device: absent")) << status.toStdString();

    configurator_.clear();
    ASSERT_EQ(Ctl({"sim", "plug"}), 0);  // one device change per interface
    ASSERT_TRUE(WaitFor([&] { return !MessagesOf(kReload).empty(); }));
    RoundTrip();
    EXPECT_EQ(MessagesOf(kReload).size(), 1u);
    EXPECT_TRUE(MessagesOf(kDeviceState).empty());
}

// An unplug within the quiet second after the start-up read-back is an unplug all the same:
// what the agent ends with follows the last plug or unplug, not a skipped read-back.
TEST_F(AgentFixture, AnUnplugRightAfterTheStartIsAnUnplug)
{
    StartAgent();
    OpenConfigurator();
    ASSERT_EQ(Ctl({"sim", "unplug"}), 0);
    EXPECT_TRUE(WaitFor([&] { return !MessagesOf(kDeviceState).empty(); })) << "the configurator is told";
    Pump(400);
    QString status;
    Ctl({"status"}, &status);
    EXPECT_TRUE(status.contains("device: absent")) << status.toStdString();
    EXPECT_TRUE(status.contains("tray icon: hidden")) << status.toStdString();

    ASSERT_EQ(Ctl({"sim", "plug"}), 0);
    EXPECT_TRUE(WaitFor([&] {
        Ctl({"status"}, &status);
        return status.contains("tray icon: shown");
    })) << status.toStdString();
}

TEST_F(AgentFixture, LockedSessionIgnoresDeviceChangesAndUnlockReadsBack)
{
    StartAgent();
    OpenConfigurator();
    WaitPastReadBackWindow();
    SetScreenLocked(true);
    ASSERT_TRUE(WaitFor([&] { return SettingsInt("Setting", "Device") == 0; }));
    ASSERT_EQ(Ctl({"sim", "unplug"}), 0);
    SettleDeviceChanges();
    EXPECT_TRUE(MessagesOf(kDeviceState).empty()) << "device changes are ignored while locked";
    SetScreenLocked(false);
    ASSERT_TRUE(WaitFor([&] { return !MessagesOf(kDeviceState).empty(); })) << "unlock reads back and fails";
    ASSERT_EQ(Ctl({"sim", "plug"}), 0);
    ASSERT_TRUE(WaitFor([&] { return SettingsInt("Setting", "Device") == 1; }));
}

TEST_F(AgentFixture, EndingTheAgentClosesTheConfiguratorAndTheOsd)
{
    StartAgent();
    OpenConfigurator();
    OpenOsd();
    EXPECT_EQ(StopAgent(), 0);
    ASSERT_TRUE(WaitFor([&] { return !MessagesOf(kCommand).empty() && osd_.size() >= 2; }));
    EXPECT_EQ(MessagesOf(kCommand), std::vector<Message>({{kCommand, 0xFFFFFFFF, 0}}));
    EXPECT_EQ(osd_, std::vector<Message>({{0x0002, 0, 0}, {0x0010, 0, 0}}));
}

TEST_F(AgentFixture, SurvivesAMisbehavingMouse)
{
    // Garbage firmware state: right report IDs and lengths, random contents.
    std::mt19937 random(7);
    auto garbage = [&](uint8_t id, int length) {
        std::vector<uint8_t> bytes(static_cast<std::size_t>(length));
        for (uint8_t& b : bytes)
            b = static_cast<uint8_t>(random());
        bytes[0] = id;
        return bytes;
    };
    {
        std::ofstream state((home_ + "/mouse-state").toStdString());
        state << "plugged=1\nsettings=" << Hex(garbage(3, 40)).remove(' ').toStdString()
              << "\nbuttons=" << Hex(garbage(4, 2049)).remove(' ').toStdString() << "\n";
    }
    StartAgent();
    EXPECT_EQ(SettingsInt("Setting", "Device"), 1);

    // Unplugged in the middle of an apply.
    WriteSettings(0);
    ASSERT_EQ(Ctl({"sim", "refuse", "5"}), 0);  // keeps the apply retrying for 1.5 s
    QProcess apply;
    apply.setProcessEnvironment(env_);
    apply.start(QStringLiteral(QUILLET_PROGRAM_BUILD_DIR) + "/quilletctl", {"apply"});
    ASSERT_TRUE(WaitFor([&] {
        const int pending = SimPendingRefusals();
        return pending >= 0 && pending < 5;
    })) << "the apply did not begin";
    ASSERT_EQ(Ctl({"sim", "unplug"}), 0);
    ASSERT_TRUE(WaitFor([&] { return apply.state() == QProcess::NotRunning; }, 10000));
    // Nothing reached the mouse, and the commands say so.
    EXPECT_EQ(apply.exitCode(), 1);
    const QByteArray said = apply.readAllStandardError();
    EXPECT_TRUE(said.contains("no mouse is attached")) << said.toStdString();
    EXPECT_EQ(Ctl({"reset"}), 1);
    ASSERT_EQ(Ctl({"sim", "plug"}), 0);
    ASSERT_EQ(Ctl({"sim", "refuse", "0"}), 0);
    EXPECT_EQ(Ctl({"apply"}), 0);
    EXPECT_EQ(Ctl({"reset"}), 0);
    EXPECT_EQ(Ctl({"status"}), 0);
}

TEST_F(AgentFixture, CommandsWithoutAnAgentOrWithStrayArgumentsSayItClearly)
{
    struct Case {
        QStringList args;
        int status;
        const char* said;
    };
    const Case cases[] = {
        {{"apply"}, 1, "norvale-quillet-agent"},
        {{"reset"}, 1, "not running"},
        {{"status"}, 1, "not running"},
        {{"sim", "plug"}, 1, "not running"},
        {{"apply", "now"}, 2, "'now'\nusage: quilletctl apply"},
        {{"status", "now"}, 2, "'now'"},
        {{"sim", "plug", "now"}, 2, "no further argument"},
    };
    for (const Case& c : cases) {
        QProcess ctl;
        ctl.setProcessEnvironment(env_);
        ctl.start(QStringLiteral(QUILLET_PROGRAM_BUILD_DIR) + "/quilletctl", c.args);
        ASSERT_TRUE(ctl.waitForFinished(10000));
        EXPECT_EQ(ctl.exitCode(), c.status) << c.args.join(' ').toStdString();
        const QString said = QString::fromUtf8(ctl.readAllStandardError() + ctl.readAllStandardOutput());
        EXPECT_TRUE(said.contains(c.said)) << c.args.join(' ').toStdString() << ": " << said.toStdString();
    }
}

TEST_F(AgentFixture, ApplyAndResetFailWhenTheMouseDidNotTakeThem)
{
    StartAgent();
    WriteSettings(0, [](quillet::ProfileSettings& p) { p.dpiCurrent = 1; });
    const QString before = SimLine("settings");
    struct Case {
        QStringList prepare;  // sim command before
        const char* command;
        int status;
        const char* said;     // on stderr, or stdout when it succeeds
        const char* outcome;  // in status --json
    };
    const Case cases[] = {
        {{"refuse", "5"}, "apply", 1, "the mouse refused the profile", "\"lastApply\": \"refused\""},
        {{"refuse", "1"}, "reset", 1, "the mouse refused the reset", "\"lastReset\": \"refused\""},
        {{"unplug"}, "apply", 1, "no mouse is attached", "\"lastApply\": \"no-mouse\""},
        {{"unplug"}, "reset", 1, "no mouse is attached", "\"lastReset\": \"no-mouse\""},
        {{"plug"}, "apply", 0, "applied", "\"lastApply\": \"ok\""},
        {{"plug"}, "reset", 0, "reset", "\"lastReset\": \"ok\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prepare.join(' ').toStdString() + ", " + c.command);
        ASSERT_EQ(Ctl(QStringList{"sim"} + c.prepare), 0);
        QString out, err;
        EXPECT_EQ(Ctl({c.command}, &out, &err), c.status);
        EXPECT_TRUE((c.status ? err : out).contains(c.said)) << out.toStdString() << err.toStdString();
        if (c.status) {
            EXPECT_TRUE(out.isEmpty()) << out.toStdString();
        }
        if (std::string(c.command) == "apply" && c.status) {
            EXPECT_EQ(SimLine("settings"), before) << "the mouse kept its settings";
        }
        EXPECT_EQ(Ctl({"status", "--json"}, &out), 0);
        EXPECT_TRUE(out.contains(c.outcome)) << out.toStdString();
        ASSERT_EQ(Ctl({"sim", "refuse", "0"}), 0);
    }
}

TEST_F(AgentFixture, StatusAsJson)
{
    WriteSettings(2, [](quillet::ProfileSettings& p) { p.dpiCurrent = 4; });
    StartAgent();
    QString out;
    ASSERT_EQ(Ctl({"status", "--json"}, &out), 0);
    // The stage read back from the mouse, not the file's 4.
    EXPECT_EQ(out.toStdString(), "{\"agentRunning\": true, \"devicePresent\": true, \"deviceAccessDenied\": false, "
                                 "\"activeProfile\": 2, "
                                 "\"dpiStage\": 3, \"trayShown\": true, "
                                 "\"lastApply\": \"none\", \"lastReset\": \"none\", \"frontProgram\": null, "
                                 "\"programProfile\": false, \"programNotSwitched\": null, \"frontWindowSource\": \"none\", "
                                 "\"pointer\": {\"outcome\": \"not-taken\", \"desktop\": \"none\", "
                                 "\"detail\": \"this desktop takes no pointer settings from us\", \"note\": \"\", "
                                 "\"cannotTake\": \"pointer speed, enhanced precision, wheel lines, double-click time\"}, "
                                 "\"simulated\": {\"plugged\": true, \"pendingRefusals\": 0}}\n");
    EXPECT_EQ(StopAgent(), 0);
    EXPECT_EQ(Ctl({"status", "--json"}, &out), 1);
    EXPECT_EQ(out, "{\"agentRunning\": false}\n");
}

// Without the simulated mouse there is no object to ask about it; asking printed Qt warnings.
TEST_F(AgentFixture, StatusOfARealMouseAgentPrintsNothingStray)
{
    // The hidraw backend on a tree holding another maker's mouse, never the machine's nodes.
    const quillet::test::FixtureTree tree({{"hidraw0", "other-vendor"}});
    env_.remove("QUILLET_DEVICE");
    env_.insert("QUILLET_HIDRAW_ROOT", QString::fromStdString(tree.root()));
    StartAgent();
    for (int run = 0; run < 5; ++run) {
        QString out, err;
        EXPECT_EQ(Ctl({"status"}, &out, &err), 0);
        EXPECT_EQ(err.toStdString(), "");
        EXPECT_FALSE(out.contains("simulated")) << out.toStdString();
        EXPECT_TRUE(out.contains("device: absent")) << out.toStdString();
    }
}

// Focusing a listed program's window switches the simulated mouse to its profile; focusing
// another program brings the earlier profile back. Xvfb with openbox, our own X clients, the
// real hid and quilletctl.
#include "support/AgentFixture.h"
#include "support/DistinctProfiles.h"

#include "profile/ProfileStore.h"
#include "support/VirtualDisplay.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <iostream>
#include <map>

#include <sys/mount.h>

namespace {

class FollowFixture : public AgentFixture {
protected:
    void SetUp() override
    {
        AgentFixture::SetUp();
        std::string error;
        ASSERT_TRUE(display_.Start(QStringLiteral(QUILLET_XVFB), {"-screen", "0", "800x600x24"}, error)) << error;
        env_.insert("DISPLAY", display_.display());
        // The window manager keeps its configuration in the private home; its output goes to a
        // file there (a pipe nobody reads could fill and stop it). One that ended before it
        // managed the screen is started again; its output is shown if it never does.
        QElapsedTimer clock;
        clock.start();
        bool managed = false;
        for (int attempt = 0; attempt < 3 && !managed; ++attempt) {
            openbox_ = std::make_unique<QProcess>();
            openbox_->setProcessEnvironment(env_);
            openbox_->setStandardOutputFile(openboxLog(), QIODevice::Append);
            openbox_->setStandardErrorFile(openboxLog(), QIODevice::Append);
            openbox_->start(QStringLiteral(QUILLET_OPENBOX), {"--sm-disable"});
            ASSERT_TRUE(openbox_->waitForStarted(30000));
            Poll([&] { return WindowManagerUp() || openbox_->state() == QProcess::NotRunning; }, kHangMs);
            managed = WindowManagerUp();
            if (!managed)
                Stop(*openbox_);
        }
        ASSERT_TRUE(managed) << "openbox did not come up on " << display_.display().toStdString()
                             << (display_.running() ? "" : " (Xvfb ended)") << "\nopenbox: " << OpenboxOutput()
                             << "\nXvfb: " << display_.log().toStdString();
        std::cout << "display " << display_.display().toStdString() << " and window manager up: " << clock.elapsed() << " ms\n";
    }

    // Bounds for a hang, not for speed: a loaded machine is slow.
    static constexpr int kHangMs = 60000;

    // Like WaitFor, for checks that start a process: a tenth of a second between them, so the
    // polling does not take the time the agent and the window manager need.
    bool Poll(const std::function<bool()>& pred, int timeoutMs)
    {
        return WaitFor([&] {
            if (pred())
                return true;
            Pump(100);
            return false;
        }, timeoutMs);
    }

    QString openboxLog() const { return home_ + "/openbox.log"; }
    std::string OpenboxOutput() const
    {
        QFile log(openboxLog());
        log.open(QIODevice::ReadOnly);
        return (openbox_ && openbox_->state() == QProcess::Running ? "(running) " : "(ended) ") + log.readAll().toStdString();
    }

    // The root window names the window manager's check window once it manages the screen.
    bool WindowManagerUp() { return display_.RootHasProperty("_NET_SUPPORTING_WM_CHECK"); }

    void TearDown() override
    {
        if (agent_ && agent_->state() != QProcess::NotRunning)
            StopAgent();
        for (auto& client : clients_)
            Stop(*client);
        if (openbox_)
            Stop(*openbox_);
        display_.Stop();
        AgentFixture::TearDown();
    }

    std::unique_ptr<QProcess> Start(const QString& program, const QStringList& args)
    {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(env_);
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(program, args);
        EXPECT_TRUE(process->waitForStarted(30000)) << program.toStdString();
        return process;
    }

    static void Stop(QProcess& process) { quillet::test::EndProcess(process, 3000); }

    // Starts one of our X clients (`program` may be a copy under another name) and returns its window.
    QString OpenWindow(const QString& program, const QString& instance, const QString& windowClass)
    {
        auto client = std::make_unique<QProcess>();
        client->setProcessEnvironment(env_);
        client->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        client->start(program, {instance, windowClass});
        EXPECT_TRUE(client->waitForStarted(30000));
        EXPECT_TRUE(WaitFor([&] { return client->canReadLine() || client->state() == QProcess::NotRunning; }, kHangMs) &&
                    client->canReadLine())
            << "no window from " << program.toStdString() << "; openbox: " << OpenboxOutput();
        const QString window = QString::fromLatin1(client->readLine()).trimmed();
        clients_.push_back(std::move(client));
        return window;
    }

    void Activate(const QString& window)
    {
        auto xdotool = Start(QStringLiteral(QUILLET_XDOTOOL), {"windowactivate", window});
        ASSERT_TRUE(xdotool->waitForFinished(kHangMs));
        ASSERT_EQ(xdotool->exitCode(), 0) << window.toStdString();
    }

    // What `quilletctl report settings` says slot `slot` sends to the mouse.
    QString ReportOf(int slot)
    {
        QString out;
        EXPECT_EQ(Ctl({"report", "settings", "--profile", QString::number(slot)}, &out), 0);
        return out.trimmed();
    }

    // Waits until the simulated mouse has slot `slot`'s settings; returns the milliseconds it took.
    qint64 WaitForProfile(int slot)
    {
        QElapsedTimer clock;
        clock.start();
        const QString expected = reports_.at(slot);
        // The time it took is printed, not judged.
        EXPECT_TRUE(Poll([&] { return SimLine("settings") == expected; }, kHangMs))
            << "the mouse did not get profile " << slot << "; status: " << Status().toStdString();
        return clock.elapsed();
    }

    QString Status()
    {
        QString out;
        EXPECT_EQ(Ctl({"status", "--json"}, &out), 0);
        return out;
    }

    quillet::test::VirtualDisplay display_;
    std::unique_ptr<QProcess> openbox_;
    std::vector<std::unique_ptr<QProcess>> clients_;
    std::map<int, QString> reports_;
};

TEST_F(FollowFixture, FocusingAListedProgramSwitchesTheMouseAndLeavingItSwitchesBack)
{
    ASSERT_TRUE(quillet::SaveStore(settingsPath(), quillet::test::DistinctProfiles()));
    ASSERT_EQ(Ctl({"programs", "add", "3", "racergame"}), 0);  // by window class, any letter case
    ASSERT_EQ(Ctl({"programs", "add", "4", "tux-racer-sim"}), 0);  // by executable name

    const QString client = QStringLiteral(QUILLET_FOCUS_CLIENT);
    const QString renamed = home_ + "/tux-racer-sim";
    ASSERT_TRUE(QFile::copy(client, renamed));
    const QString racer = OpenWindow(client, "racer", "RacerGame");
    const QString sim = OpenWindow(renamed, "sim", "Sim");
    const QString notes = OpenWindow(client, "notes", "Notes");
    Activate(notes);

    StartAgent();
    WaitPastReadBackWindow();
    // After the start-up read-back, which wrote the mouse's state into the active profile.
    for (int slot : {1, 3, 4})
        reports_[slot] = ReportOf(slot);
    ASSERT_NE(reports_[1], reports_[3]);
    ASSERT_NE(reports_[1], reports_[4]);
    ASSERT_EQ(Ctl({"apply"}), 0);
    WaitForProfile(1);

    Activate(racer);
    std::cout << "focus to profile 3 on the mouse: " << WaitForProfile(3) << " ms (polled through quilletctl)\n";
    EXPECT_TRUE(Poll([&] { return Status().contains("\"programProfile\": true"); }, kHangMs));
    const QString status = Status();
    EXPECT_TRUE(status.contains("\"activeProfile\": 3")) << status.toStdString();
    EXPECT_TRUE(status.contains("\"frontProgram\": \"focus-client\"")) << status.toStdString();
    EXPECT_TRUE(status.contains("\"frontWindowSource\": \"x11\"")) << status.toStdString();
    // The switch is temporary: the settings file keeps the user's choice.
    EXPECT_EQ(SettingsInt("Setting", "Active"), 1);
    EXPECT_EQ(SettingsInt("Setting", "Current"), 1);

    Activate(notes);
    std::cout << "focus away to profile 1 back on the mouse: " << WaitForProfile(1) << " ms\n";
    EXPECT_TRUE(Poll([&] { return Status().contains("\"programProfile\": false"); }, kHangMs));

    Activate(sim);
    WaitForProfile(4);

    // An apply while the program is in front wins and ends the switch.
    ASSERT_EQ(Ctl({"apply"}), 0);
    EXPECT_EQ(SimLine("settings").toStdString(), reports_[1].toStdString());
    EXPECT_TRUE(Status().contains("\"programProfile\": false"));

    // Alt-tab through several windows, ending on one of no listed program: the mouse has the
    // right profile already, so it is sent nothing (a refusal would still be pending otherwise).
    ASSERT_EQ(Ctl({"sim", "refuse", "1"}), 0);
    {
        // One xdotool run: the four activations follow each other within a few milliseconds.
        // The last one waits until the window manager made it the active one.
        auto xdotool = Start(QStringLiteral(QUILLET_XDOTOOL), {"windowactivate", racer, "windowactivate", sim,
                                                               "windowactivate", racer, "windowactivate", "--sync",
                                                               notes});
        ASSERT_TRUE(xdotool->waitForFinished(kHangMs));
        ASSERT_EQ(xdotool->exitCode(), 0);
    }
    Pump(600);
    EXPECT_EQ(PendingRefusals(), 1);
    ASSERT_EQ(Ctl({"sim", "refuse", "0"}), 0);
    EXPECT_EQ(SimLine("settings").toStdString(), reports_[1].toStdString());
}

}  // namespace

namespace {

// Three profiles the mouse can tell apart, 1 active, 3 listed for the racer's window class;
// the agent started with the mouse on profile 1 and a window of no listed program in front.
class FollowProblems : public FollowFixture {
protected:
    void StartWithProfileOne()
    {
        ASSERT_TRUE(quillet::SaveStore(settingsPath(), quillet::test::DistinctProfiles()));
        ASSERT_EQ(Ctl({"programs", "add", "3", "racergame"}), 0);
        const QString client = QStringLiteral(QUILLET_FOCUS_CLIENT);
        racer_ = OpenWindow(client, "racer", "RacerGame");
        notes_ = OpenWindow(client, "notes", "Notes");
        Activate(notes_);
        StartAgent();
        WaitPastReadBackWindow();
        for (int slot : {1, 3})
            reports_[slot] = ReportOf(slot);
        ASSERT_NE(reports_[1], reports_[3]);
        ASSERT_EQ(Ctl({"apply"}), 0);
        WaitForProfile(1);
    }

    QString racer_;
    QString notes_;
};

}  // namespace

// The mouse is away or refuses: the status never claims the program's profile is on it, and
// what it missed (the switch, the give-back) is made when it comes back.
TEST_F(FollowProblems, AMouseThatMissedASwitchGetsItAtTheNextPlug)
{
    StartWithProfileOne();
    ASSERT_EQ(Ctl({"sim", "refuse", "5"}), 0);  // every try of the settings report
    Activate(racer_);
    EXPECT_TRUE(Poll([&] { return PendingRefusals() == 0; }, kHangMs));
    RoundTrip();
    EXPECT_TRUE(Status().contains("\"programProfile\": false")) << Status().toStdString();
    EXPECT_EQ(SimLine("settings").toStdString(), reports_[1].toStdString());

    // Unplugged while the program is in front: plugged in again, it gets the program's profile.
    WaitPastReadBackWindow();
    ASSERT_EQ(Ctl({"sim", "unplug"}), 0);
    SettleDeviceChanges();
    ASSERT_EQ(Ctl({"sim", "plug"}), 0);
    WaitForProfile(3);
    EXPECT_TRUE(Poll([&] { return Status().contains("\"programProfile\": true"); }, kHangMs));

    // Unplugged, and meanwhile a window of no listed program came to the front: the give-back
    // it missed is made at the plug, so a DPI press no longer writes into the program's slot.
    WaitPastReadBackWindow();
    ASSERT_EQ(Ctl({"sim", "unplug"}), 0);
    SettleDeviceChanges();
    Activate(notes_);
    Pump(2 * 150 + 100);
    RoundTrip();
    EXPECT_TRUE(Status().contains("\"programProfile\": true")) << "the mouse still holds it";
    ASSERT_EQ(Ctl({"sim", "plug"}), 0);
    WaitForProfile(1);
    EXPECT_TRUE(Poll([&] { return Status().contains("\"programProfile\": false"); }, kHangMs));
    EXPECT_EQ(StopAgent(), 0);
}

// A disk too full for the record of the switch: no switch, the status says why, and a kill and
// a restart leave the active profile as it was. The settings folder is a small tmpfs of the
// test's own.
class FollowFullDisk : public FollowProblems {
protected:
    void SetUp() override
    {
        FollowProblems::SetUp();
        if (HasFatalFailure())
            return;
        folder_ = home_ + "/config/Norvale/Quillet";
        if (::mount("tmpfs", folder_.toLocal8Bit().constData(), "tmpfs", 0, "size=256k,mode=0700") != 0)
            GTEST_SKIP() << "cannot mount a tmpfs here (" << std::strerror(errno) << "): needs root";
        mounted_ = true;
    }
    void TearDown() override
    {
        if (agent_ && agent_->state() != QProcess::NotRunning)
            StopAgent();
        if (mounted_)
            ::umount2(folder_.toLocal8Bit().constData(), MNT_DETACH);
        FollowProblems::TearDown();
    }
    // Fills the folder's file system to the last byte.
    void FillDisk()
    {
        QFile filler(folder_ + "/filler");
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        filler.close();
        QFile probe(folder_ + "/probe");
        ASSERT_TRUE(probe.open(QIODevice::WriteOnly));
        EXPECT_FALSE(probe.write(block) == block.size() && probe.flush()) << "the disk is full";
        probe.close();
        probe.remove();
    }

    QString folder_;
    bool mounted_ = false;
};

TEST_F(FollowFullDisk, NoSwitchWithoutItsRecordAndAKillLeavesTheActiveProfileAsItWas)
{
    StartWithProfileOne();
    FillDisk();
    Activate(racer_);
    EXPECT_TRUE(Poll([&] { return !Status().contains("\"programNotSwitched\": null"); }, kHangMs))
        << Status().toStdString();
    const QString status = Status();
    EXPECT_TRUE(status.contains("\"programProfile\": false")) << status.toStdString();
    EXPECT_TRUE(status.contains("ProgramInForce")) << status.toStdString();
    EXPECT_EQ(SimLine("settings").toStdString(), reports_[1].toStdString()) << "the mouse keeps the active profile";
    QString text;
    Ctl({"status"}, &text);
    EXPECT_TRUE(text.contains("program's profile: not switched to")) << text.toStdString();

    ::kill(static_cast<pid_t>(agent_->processId()), SIGKILL);
    ASSERT_TRUE(WaitFor([&] { return agent_->state() == QProcess::NotRunning; }, kHangMs));
    QFile::remove(folder_ + "/filler");
    StartAgent();
    EXPECT_EQ(ReportOf(1).toStdString(), reports_[1].toStdString()) << "the active profile keeps its values";
    EXPECT_EQ(ReportOf(3).toStdString(), reports_[3].toStdString());
    EXPECT_EQ(StopAgent(), 0);
}

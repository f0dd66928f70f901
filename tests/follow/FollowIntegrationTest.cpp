// Focusing a listed program's window switches the simulated mouse to its profile; focusing
// another program brings the earlier profile back. Xvfb with openbox, our own X clients, the
// real hid and quilletctl.
#include "../agent/AgentFixture.h"

#include "profile/ProfileStore.h"
#include "support/XvfbDisplay.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <csignal>
#include <iostream>
#include <map>

namespace {

class FollowFixture : public AgentFixture {
protected:
    void SetUp() override
    {
        AgentFixture::SetUp();
        xvfb_ = std::make_unique<QProcess>();
        const QString display = quillet::test::StartXvfb(*xvfb_, QStringLiteral(QUILLET_XVFB));
        ASSERT_FALSE(display.isEmpty()) << "Xvfb did not start";
        env_.insert("DISPLAY", display);
        // The window manager keeps its configuration in the private home.
        openbox_ = Start(QStringLiteral(QUILLET_OPENBOX), {"--sm-disable"});
        ASSERT_TRUE(WaitFor([&] { return Tool(QStringLiteral(QUILLET_XPROP), {"-root", "_NET_SUPPORTING_WM_CHECK"})
                                             .contains("window id"); },
                            30000))
            << "openbox did not come up";
    }

    void TearDown() override
    {
        if (agent_ && agent_->state() != QProcess::NotRunning)
            StopAgent();
        for (auto& client : clients_)
            Stop(*client);
        if (openbox_)
            Stop(*openbox_);
        if (xvfb_)
            Stop(*xvfb_);
        AgentFixture::TearDown();
    }

    std::unique_ptr<QProcess> Start(const QString& program, const QStringList& args)
    {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(env_);
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(program, args);
        EXPECT_TRUE(process->waitForStarted(5000)) << program.toStdString();
        return process;
    }

    static void Stop(QProcess& process)
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.terminate();
        if (!process.waitForFinished(3000)) {
            process.kill();
            process.waitForFinished(3000);
        }
    }

    QString Tool(const QString& program, const QStringList& args)
    {
        auto process = Start(program, args);
        process->setProcessChannelMode(QProcess::SeparateChannels);
        process->waitForFinished(5000);
        return QString::fromUtf8(process->readAllStandardOutput());
    }

    // Starts one of our X clients (`program` may be a copy under another name) and returns its window.
    QString OpenWindow(const QString& program, const QString& instance, const QString& windowClass)
    {
        auto client = std::make_unique<QProcess>();
        client->setProcessEnvironment(env_);
        client->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        client->start(program, {instance, windowClass});
        EXPECT_TRUE(client->waitForStarted(5000));
        EXPECT_TRUE(WaitFor([&] { return client->canReadLine(); }, 10000)) << "no window from " << program.toStdString();
        const QString window = QString::fromLatin1(client->readLine()).trimmed();
        clients_.push_back(std::move(client));
        return window;
    }

    void Activate(const QString& window)
    {
        auto xdotool = Start(QStringLiteral(QUILLET_XDOTOOL), {"windowactivate", window});
        ASSERT_TRUE(xdotool->waitForFinished(5000));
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
        // Generous: the machine may be busy; the time it took is printed, not judged.
        EXPECT_TRUE(WaitFor([&] { return SimLine("settings") == expected; }, 20000))
            << "the mouse did not get profile " << slot << "; status: " << Status().toStdString();
        return clock.elapsed();
    }

    QString Status()
    {
        QString out;
        EXPECT_EQ(Ctl({"status", "--json"}, &out), 0);
        return out;
    }

    std::unique_ptr<QProcess> xvfb_;
    std::unique_ptr<QProcess> openbox_;
    std::vector<std::unique_ptr<QProcess>> clients_;
    std::map<int, QString> reports_;
};

TEST_F(FollowFixture, FocusingAListedProgramSwitchesTheMouseAndLeavingItSwitchesBack)
{
    quillet::StoreImage image;
    image.global.active = 1;
    image.global.current = 1;
    for (int slot = 0; slot < quillet::kProfileSlots; ++slot)  // settings the mouse can tell apart
        image.profiles[static_cast<std::size_t>(slot)].dpiColor[0] = 0x102030 + slot;
    ASSERT_TRUE(quillet::SaveStore(settingsPath(), image));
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
    EXPECT_TRUE(WaitFor([&] { return Status().contains("\"programProfile\": true"); }, 20000));
    const QString status = Status();
    EXPECT_TRUE(status.contains("\"activeProfile\": 3")) << status.toStdString();
    EXPECT_TRUE(status.contains("\"frontProgram\": \"focus-client\"")) << status.toStdString();
    EXPECT_TRUE(status.contains("\"frontWindowSource\": \"x11\"")) << status.toStdString();
    // The switch is temporary: the settings file keeps the user's choice.
    EXPECT_EQ(SettingsInt("Setting", "Active"), 1);
    EXPECT_EQ(SettingsInt("Setting", "Current"), 1);

    Activate(notes);
    std::cout << "focus away to profile 1 back on the mouse: " << WaitForProfile(1) << " ms\n";
    EXPECT_TRUE(WaitFor([&] { return Status().contains("\"programProfile\": false"); }, 20000));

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
        ASSERT_TRUE(xdotool->waitForFinished(5000));
        ASSERT_EQ(xdotool->exitCode(), 0);
    }
    Pump(600);
    EXPECT_EQ(PendingRefusals(), 1);
    ASSERT_EQ(Ctl({"sim", "refuse", "0"}), 0);
    EXPECT_EQ(SimLine("settings").toStdString(), reports_[1].toStdString());
}

}  // namespace

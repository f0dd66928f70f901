// Profiles follow the program in front on the real GNOME Shell 43 (headless, Wayland) through
// our extension, installed from the build tree: two Wayland clients take the focus in turn, the
// real hid with the simulated mouse follows them; a caller that is not the shell is refused;
// disabling the extension and the shell's end give the active profile back, and a new shell is
// heard; doctor's word on the extension.
#include "support/AgentFixture.h"
#include "support/DistinctProfiles.h"
#include "gnome_shell/HeadlessShell.h"

#include "profile/ProfileStore.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <functional>
#include <iostream>
#include <map>

namespace {

const QString kUuid = QStringLiteral(QUILLET_GNOME_EXTENSION_UUID);
// A helper of the test's: the shell starts in the overview, where a new window is not focused.
const QString kOverviewUuid = QStringLiteral("overview-hidden@tests.norvale.example");
const QString kFlower = QStringLiteral("org.freedesktop.weston.flower");

// A GNOME session's environment in the private home; our extension and the test's helper.
class GnomeShellFollowBase : public AgentFixture {
protected:
    void SetUp() override
    {
        AgentFixture::SetUp();
        env_.insert("XDG_DATA_HOME", home_ + "/data");
        env_.insert("XDG_CURRENT_DESKTOP", "GNOME");
        env_.insert("XDG_SESSION_TYPE", "wayland");
    }

    void InstallExtensions()
    {
        const QString extensions = home_ + "/data/gnome-shell/extensions/";
        ASSERT_TRUE(CopyFolder(QStringLiteral(QUILLET_GNOME_EXTENSION_DIR), extensions + kUuid));
        ASSERT_TRUE(QDir().mkpath(extensions + kOverviewUuid));
        Write(extensions + kOverviewUuid + "/metadata.json",
              R"({"uuid": "overview-hidden@tests.norvale.example", "name": "overview hidden",
                  "description": "test helper", "shell-version": ["43", "44"]})");
        Write(extensions + kOverviewUuid + "/extension.js",
              // Enabled while the shell still starts up, it would show the overview afterwards.
              "const Main = imports.ui.main;\n"
              "function hide() { Main.overview.hide(); }\n"
              "function init() { return { enable() {\n"
              "    if (Main.layoutManager._startingUp) Main.layoutManager.connect('startup-complete', hide);\n"
              "    else hide();\n"
              "}, disable() {} }; }\n");
    }

    static bool CopyFolder(const QString& from, const QString& to)
    {
        if (!QDir().mkpath(to))
            return false;
        for (const QString& name : QDir(from).entryList(QDir::Files))
            if (!QFile::copy(from + "/" + name, to + "/" + name))
                return false;
        return QFile::exists(to + "/metadata.json");
    }
    static void Write(const QString& path, const char* text)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // doctor's line on the front window ("ok       front-window: ...").
    QString DoctorLine()
    {
        QString out;
        Ctl({"doctor"}, &out);
        for (const QString& line : out.split('\n'))
            if (line.contains("front-window: "))
                return line;
        return out;
    }
};

class GnomeShellFollow : public GnomeShellFollowBase {
protected:
    void SetUp() override
    {
        GnomeShellFollowBase::SetUp();
        InstallExtensions();
        std::string error;
        ASSERT_TRUE(shell_.Start(home_, env_, error)) << error;
        std::cout << "gnome-shell " << shell_.Version().toStdString() << " up: " << shell_.StartMs() << " ms\n";
        EnableExtensions();
    }

    void EnableExtensions()
    {
        ASSERT_TRUE(shell_.Enable(kOverviewUuid)) << shell_.Log();
        ASSERT_TRUE(shell_.Enable(kUuid)) << shell_.Log();
        ASSERT_TRUE(Poll([&] { return shell_.State(kUuid) == 1; })) << "state " << shell_.State(kUuid) << shell_.Log();
    }

    void TearDown() override
    {
        if (agent_ && agent_->state() != QProcess::NotRunning)
            StopAgent();
        for (auto& client : clients_)
            quillet::test::EndProcess(*client, 3000);
        shell_.Stop();
        AgentFixture::TearDown();
    }

    bool Poll(const std::function<bool()>& pred)
    {
        return WaitFor([&] {
            if (pred())
                return true;
            Pump(100);
            return false;
        }, quillet::test::HeadlessShell::kHangMs);
    }

    QProcess& Map(const QString& program)
    {
        auto client = std::make_unique<QProcess>();
        client->setProcessEnvironment(env_);
        client->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        client->start(program, {});
        EXPECT_TRUE(client->waitForStarted(30000)) << program.toStdString();
        clients_.push_back(std::move(client));
        return *clients_.back();
    }

    QString Status()
    {
        QString out;
        EXPECT_EQ(Ctl({"status", "--json"}, &out), 0);
        return out;
    }

    // Waits until the simulated mouse has slot `slot`'s settings; prints how long it took.
    void WaitForProfile(int slot, const char* what)
    {
        QElapsedTimer clock;
        clock.start();
        EXPECT_TRUE(Poll([&] { return SimLine("settings") == reports_.at(slot); }))
            << what << ": the mouse did not get profile " << slot << "; status: " << Status().toStdString();
        std::cout << what << ": profile " << slot << " on the mouse after " << clock.elapsed() << " ms\n";
    }

    // Longer than the agent waits for the front window to settle: what has not happened by
    // then is not going to.
    void WaitPastSettling() { Pump(1000); }

    // A call the extension would make, from a process that is not the shell.
    std::pair<int, QString> CallAsStranger(const QString& wmClass)
    {
        QProcess gdbus;
        gdbus.setProcessEnvironment(env_);
        gdbus.start("gdbus", {"call", "--session", "--dest", "org.norvale.Quillet.FrontWindow", "--object-path",
                              "/org/norvale/Quillet/FrontWindow", "--method", "org.norvale.Quillet.FrontWindow.Focused",
                              wmClass, wmClass, "0"});
        EXPECT_TRUE(gdbus.waitForFinished(30000));
        return {gdbus.exitCode(), QString::fromLocal8Bit(gdbus.readAllStandardError())};
    }

    quillet::test::HeadlessShell shell_;
    std::vector<std::unique_ptr<QProcess>> clients_;
    std::map<int, QString> reports_;
};

TEST_F(GnomeShellFollow, TheMouseFollowsTheShellsFocusAndOnlyTheShellIsHeard)
{
    ASSERT_TRUE(quillet::SaveStore(settingsPath(), quillet::test::DistinctProfiles()));
    ASSERT_EQ(Ctl({"programs", "add", "3", kFlower}), 0);  // by its Wayland app id

    StartAgent();
    WaitPastReadBackWindow();
    for (int slot : {1, 3}) {
        QString out;
        ASSERT_EQ(Ctl({"report", "settings", "--profile", QString::number(slot)}, &out), 0);
        reports_[slot] = out.trimmed();
    }
    ASSERT_NE(reports_[1], reports_[3]);
    ASSERT_EQ(Ctl({"apply"}), 0);
    WaitForProfile(1, "apply");
    EXPECT_TRUE(Status().contains("\"frontWindowSource\": \"gnome-shell-extension\"")) << Status().toStdString();

    QProcess& flower = Map("weston-flower");
    WaitForProfile(3, "weston-flower mapped");
    EXPECT_TRUE(Poll([&] { return Status().contains("\"frontProgram\": \"weston-flower\""); })) << Status().toStdString();
    EXPECT_TRUE(DoctorLine().startsWith("ok ")) << DoctorLine().toStdString();

    // Someone else says the flower left: refused, and the mouse keeps the flower's profile.
    const auto [code, error] = CallAsStranger("Notes");
    EXPECT_NE(code, 0);
    EXPECT_TRUE(error.contains("AccessDenied")) << error.toStdString();
    WaitPastSettling();
    EXPECT_EQ(SimLine("settings").toStdString(), reports_[3].toStdString());

    QProcess& smoke = Map("weston-smoke");
    WaitForProfile(1, "weston-smoke mapped");
    // ... and someone else says the flower is back: refused as well.
    EXPECT_NE(CallAsStranger(kFlower).first, 0);
    WaitPastSettling();
    EXPECT_EQ(SimLine("settings").toStdString(), reports_[1].toStdString());

    quillet::test::EndProcess(smoke, 3000);
    WaitForProfile(3, "weston-smoke closed, the focus back on weston-flower");
    EXPECT_EQ(SettingsInt("Setting", "Active"), 1);  // the switch is the mouse's only

    // The extension switched off: nobody tells of a front window, the active profile is back.
    ASSERT_TRUE(shell_.Disable(kUuid));
    WaitForProfile(1, "extension disabled");
    const QString disabled = DoctorLine();
    EXPECT_TRUE(disabled.startsWith("problem ") && disabled.contains("gnome-extensions enable " + kUuid))
        << disabled.toStdString();
    ASSERT_TRUE(shell_.Enable(kUuid));
    WaitForProfile(3, "extension enabled again");

    // The shell ends (a crash): the same, and the agent goes on.
    shell_.Kill();
    WaitForProfile(1, "shell gone");
    EXPECT_EQ(agent_->state(), QProcess::Running);
    // The mouse has the settings report before the switch has ended; status tells once it has.
    EXPECT_TRUE(Poll([&] { return Status().contains("\"programProfile\": false"); })) << Status().toStdString();
    (void)flower;

    // A new shell (another owner of org.gnome.Shell) is heard once its extension is enabled.
    std::string restartError;
    ASSERT_TRUE(shell_.Restart(env_, restartError)) << restartError;
    EnableExtensions();
    Map("weston-flower");
    WaitForProfile(3, "weston-flower mapped on the new shell");
}

// doctor without a shell to ask: whether the extension is there at all.
class GnomeDoctor : public GnomeShellFollowBase {};

TEST_F(GnomeDoctor, SaysWhenTheExtensionIsMissingAndWhenTheShellCannotBeAsked)
{
    env_.insert("XDG_DATA_DIRS", home_ + "/no-system-data");
    ASSERT_EQ(Ctl({"programs", "add", "3", kFlower}), 0);
    const QString missing = DoctorLine();
    EXPECT_TRUE(missing.startsWith("problem ") && missing.contains("not installed")) << missing.toStdString();
    InstallExtensions();
    const QString unknown = DoctorLine();
    EXPECT_TRUE(unknown.startsWith("info ") && unknown.contains("does not answer")) << unknown.toStdString();
}

}  // namespace

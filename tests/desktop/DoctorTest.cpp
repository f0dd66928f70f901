// quilletctl doctor on a fresh account: what it finds without the mouse and the agent, with the
// simulated mouse and everything in place, and with a damaged settings file.
#include "support/AgentFixture.h"

#include "support/FixtureTree.h"
#include "platform/os/ini/IniFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include <functional>

#include <QDBusConnection>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <map>
#include <vector>

namespace {

using quillet::test::FixtureTree;

// The root of a fixture machine tree (its sys/ and dev/ folders).
QString SystemRoot(const FixtureTree& tree)
{
    return QFileInfo(QString::fromStdString(tree.sys())).path();
}

class DoctorTest : public AgentFixture {
protected:
    // Runs doctor --json; returns the exit code and the result of every check by name.
    int Doctor(std::map<QString, QString>& results, std::map<QString, QString>* fixes = nullptr)
    {
        QString out;
        const int code = Ctl({"doctor", "--json"}, &out);
        const QJsonObject root = QJsonDocument::fromJson(out.toUtf8()).object();
        EXPECT_EQ(root.value("ok").toBool(), code == 0) << out.toStdString();
        for (const QJsonValue& v : root.value("checks").toArray()) {
            const QJsonObject check = v.toObject();
            results[check.value("name").toString()] = check.value("result").toString();
            if (fixes)
                (*fixes)[check.value("name").toString()] = check.value("fix").toString();
        }
        return code;
    }
};

TEST_F(DoctorTest, FreshAccountWithoutMouseOrAgentNamesEachProblemWithAFix)
{
    // A machine of its own: hidraw nodes of another maker's device only, no udev rule.
    FixtureTree machine({{"hidraw3", "other-vendor"}});
    env_.remove("QUILLET_DEVICE");
    env_.insert("QUILLET_SYSTEM_ROOT", SystemRoot(machine));
    std::map<QString, QString> results, fixes;
    EXPECT_EQ(Doctor(results, &fixes), 1);
    EXPECT_EQ(results["mouse"], "problem");
    EXPECT_FALSE(fixes["mouse"].isEmpty());
    EXPECT_EQ(results["session-bus"], "ok");
    EXPECT_EQ(results["agent"], "problem");
    EXPECT_TRUE(fixes["agent"].contains("norvale-quillet-agent"));
    EXPECT_EQ(results["settings"], "ok") << "no file yet is no problem";
    EXPECT_EQ(results["pointer"], "info");
    EXPECT_EQ(results["udev-rule"], "problem");
    EXPECT_TRUE(fixes["udev-rule"].contains("install")) << fixes["udev-rule"].toStdString();
    EXPECT_EQ(results.count("tray"), 1u);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(settingsPath()))) << "doctor must not write";

    // The plain form: one line per check, the problems with their fixes.
    QString text;
    EXPECT_EQ(Ctl({"doctor"}, &text), 1);
    EXPECT_TRUE(text.contains(QRegularExpression("^problem +agent: not running\\. Fix: ", QRegularExpression::MultilineOption)))
        << text.toStdString();
}

TEST_F(DoctorTest, SimulatedMouseWithAgentAndTrayHostIsAllWellUntilTheSettingsAreDamaged)
{
    // A machine of its own, not the one the test runs on (where the package may be installed).
    QDir().mkpath(home_ + "/machine");
    env_.insert("QUILLET_SYSTEM_ROOT", home_ + "/machine");
    // A tray host on the private bus, as a desktop panel provides it.
    ASSERT_TRUE(QDBusConnection::sessionBus().registerService("org.kde.StatusNotifierWatcher"));
    StartAgent();
    std::map<QString, QString> results;
    QString text;
    EXPECT_EQ(Ctl({"doctor"}, &text), 0) << text.toStdString();
    EXPECT_EQ(Doctor(results), 0);
    EXPECT_EQ(results["mouse"], "ok");
    EXPECT_EQ(results["agent"], "ok");
    EXPECT_EQ(results["tray"], "ok");
    EXPECT_EQ(results["settings"], "ok");

    ASSERT_EQ(Ctl({"sim", "unplug"}), 0);
    results.clear();
    EXPECT_EQ(Doctor(results), 1);
    EXPECT_EQ(results["mouse"], "problem");
    ASSERT_EQ(Ctl({"sim", "plug"}), 0);
    // The plug's read-back writes the profile: it must be over before the file is damaged.
    SettleDeviceChanges();

    // A value out of range in the file (written by hand or another program).
    quillet::ini::WriteProfileInt(settingsPath(), "Profile0Setting", "POLLRATE_VALUE", 9);
    results.clear();
    EXPECT_EQ(Doctor(results), 1);
    EXPECT_EQ(results["settings"], "problem");
    QDBusConnection::sessionBus().unregisterService("org.kde.StatusNotifierWatcher");
}

// The mouse and the rule, on a machine tree of the test's own: the check judges what it is
// given, not what happens to be installed where the test runs.
TEST_F(DoctorTest, AMouseOfOursAndTheRuleWithAndWithoutAUdevDaemon)
{
    FixtureTree machine({{"hidraw0", "a-input"}, {"hidraw3", "other-vendor"}});
    const QString root = SystemRoot(machine);
    QDir().mkpath(root + "/usr/lib/udev/rules.d");
    QFile(root + "/usr/lib/udev/rules.d/70-norvale-quillet.rules").open(QIODevice::WriteOnly);
    env_.remove("QUILLET_DEVICE");
    env_.insert("QUILLET_SYSTEM_ROOT", root);
    std::map<QString, QString> results, fixes;
    Doctor(results, &fixes);
    EXPECT_EQ(results["mouse"], "ok");
    EXPECT_EQ(results["udev-rule"], "problem") << "no udev daemon applies it";
    EXPECT_TRUE(fixes["udev-rule"].contains("systemd-udevd"));

    QDir().mkpath(root + "/run/udev");
    QFile(root + "/run/udev/control").open(QIODevice::WriteOnly);
    results.clear();
    Doctor(results);
    EXPECT_EQ(results["udev-rule"], "ok");
}

// The simulated mouse needs no rule: whatever the machine has, the rule is worth a note only.
TEST_F(DoctorTest, WithTheSimulatedMouseTheRuleIsNeverAProblem)
{
    struct Case {
        const char* name;
        std::vector<QString> files;
        const char* result;
    };
    const Case cases[] = {
        {"no rule", {}, "info"},
        {"rule, no udev daemon", {"/usr/lib/udev/rules.d/70-norvale-quillet.rules"}, "info"},
        {"rule where udev does not read", {"/usr/local/lib/udev/rules.d/70-norvale-quillet.rules"}, "info"},
        {"rule and udev daemon", {"/etc/udev/rules.d/70-norvale-quillet.rules", "/run/udev/control"}, "ok"},
    };
    for (const Case& c : cases) {
        const QString root = home_ + "/machine-" + QString::number(&c - cases);
        QDir().mkpath(root);
        for (const QString& file : c.files) {
            QDir().mkpath(QFileInfo(root + file).path());
            QFile(root + file).open(QIODevice::WriteOnly);
        }
        env_.insert("QUILLET_SYSTEM_ROOT", root);
        std::map<QString, QString> results, fixes;
        Doctor(results, &fixes);
        EXPECT_EQ(results["udev-rule"], c.result) << c.name;
        EXPECT_TRUE(fixes["udev-rule"].isEmpty()) << c.name << ": " << fixes["udev-rule"].toStdString();
    }
}

// The settings file judged as the programs read it, with a fix that can help.
TEST_F(DoctorTest, SettingsTheProgramsCannotReadAreNamedAsTheyAre)
{
    const QString path = QString::fromStdString(settingsPath());
    const std::string p = settingsPath();
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* detail;
        bool chmodHelps;
    };
    const Case cases[] = {
        {"link loop", [&] { QFile::link(path, path); }, "symbolic link", false},
        {"17 MiB", [&] { QFile f(path); f.open(QIODevice::WriteOnly); f.resize(17 << 20); }, "too large", false},
        {"pipe", [&] { ::mkfifo(p.c_str(), 0600); }, "not a regular file", false},
        {"folder", [&] { QDir().mkpath(path); }, "folder", false},
        {"no access", [&] { QFile f(path); f.open(QIODevice::WriteOnly); f.write("[Setting]\n"); f.close(); ::chmod(p.c_str(), 0); }, "cannot be read", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.chmodHelps && ::geteuid() == 0) continue;  // root reads a file of mode 0 all the same
        c.make();
        QString out;
        Ctl({"doctor", "--json"}, &out);
        QJsonObject settings;
        for (const QJsonValue& v : QJsonDocument::fromJson(out.toUtf8()).object().value("checks").toArray())
            if (v.toObject().value("name").toString() == "settings") settings = v.toObject();
        EXPECT_EQ(settings.value("result").toString(), "problem");
        EXPECT_TRUE(settings.value("detail").toString().contains(c.detail)) << settings.value("detail").toString().toStdString();
        EXPECT_EQ(settings.value("fix").toString().contains("chmod"), c.chmodHelps) << settings.value("fix").toString().toStdString();
        QFile::remove(path);
        QDir().rmdir(path);
    }
}

TEST_F(DoctorTest, AnOutOfRangeTrayValueIsJudgedAsTheAgentReadsIt)
{
    quillet::ini::WriteProfileInt(settingsPath(), "Setting", "Show_TrayIcon", -2147483647 - 1);
    QString out;
    Ctl({"doctor", "--json"}, &out);
    for (const QJsonValue& v : QJsonDocument::fromJson(out.toUtf8()).object().value("checks").toArray()) {
        if (v.toObject().value("name").toString() != "tray") continue;
        EXPECT_FALSE(v.toObject().value("detail").toString().contains("turned off")) << out.toStdString();
    }
}

TEST_F(DoctorTest, PointerLineNamesTheBackendAndWhatItCannotTake)
{
    const QString standIns = QStringLiteral(QUILLET_SOURCE_DIR "/tests/pointer_desktops/standins");
    struct Row {
        const char* desktop;
        bool standInsOnPath;
        const char* result;
        const char* detailHas;
        const char* fixHas;
    };
    const Row rows[] = {
        {"sway", true, "info", "[sway]; it cannot take: double-click time", ""},
        // The fix fits the machine: installing sway where it is installed, or PATH (DoctorHostTest).
        {"sway", false, "problem", "swaymsg is not found on PATH", "sway"},
        {"XFCE", true, "info", "[xfce]; it cannot take: wheel lines", ""},
        {"ubuntu:GNOME", true, "info", "[gnome]; it cannot take: wheel lines", ""},
        {"KDE", true, "info", "[kde-x11]", ""},
    };
    const QString path = env_.value("PATH");
    for (const Row& r : rows) {
        env_.insert("XDG_CURRENT_DESKTOP", r.desktop);
        env_.insert("XDG_SESSION_TYPE", "x11");
        env_.remove("WAYLAND_DISPLAY");
        env_.insert("PATH", r.standInsOnPath ? standIns + ":" + path : QStringLiteral("/nonexistent"));
        QString out;
        Ctl({"doctor", "--json"}, &out);
        for (const QJsonValue& v : QJsonDocument::fromJson(out.toUtf8()).object().value("checks").toArray()) {
            const QJsonObject check = v.toObject();
            if (check.value("name").toString() != "pointer")
                continue;
            EXPECT_EQ(check.value("result").toString(), r.result) << r.desktop;
            EXPECT_TRUE(check.value("detail").toString().contains(r.detailHas))
                << r.desktop << ": " << check.value("detail").toString().toStdString();
            EXPECT_TRUE(check.value("fix").toString().contains(r.fixHas)) << r.desktop;
        }
    }
}

}  // namespace

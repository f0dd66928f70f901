#pragma once
// GNOME's mouse settings through the real gsettings, on GLib's key-file back end below the
// XDG_CONFIG_HOME the environment gives (never the user's settings).

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>

namespace quillet::test {

class GnomeMouse {
public:
    // Without an environment, the process's own at the time of each call.
    explicit GnomeMouse(std::optional<QProcessEnvironment> env = std::nullopt) : env_(std::move(env)) {}

    // gsettings and the mouse schema are there (scripts/install-deps installs both).
    bool Available() const
    {
        return !QStandardPaths::findExecutable(QStringLiteral("gsettings")).isEmpty() && !Get("speed").empty();
    }
    std::string Get(const char* key) const { return Run({"get", kSchema, key}); }
    void Set(const char* key, const char* value) const { Run({"set", kSchema, key, value}); }
    // "speed accel-profile double-click", as gsettings prints them.
    std::string Desktop() const { return Get("speed") + " " + Get("accel-profile") + " " + Get("double-click"); }
    void SetDesktop(const char* speed, const char* profile, const char* doubleClick) const
    {
        Set("speed", speed);
        Set("accel-profile", profile);
        Set("double-click", doubleClick);
    }

private:
    static constexpr const char* kSchema = "org.gnome.desktop.peripherals.mouse";

    std::string Run(const QStringList& arguments) const
    {
        QProcess p;
        QProcessEnvironment env = env_ ? *env_ : QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("keyfile"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("gsettings"), arguments);
        p.waitForFinished(10000);
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed().toStdString();
    }

    std::optional<QProcessEnvironment> env_;
};

}  // namespace quillet::test

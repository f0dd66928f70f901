#include "platform/pointer/DesktopPointer.h"

#include "platform/ini/IniFile.h"

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <charconv>

namespace quillet::platform {

namespace {

const QString kSchema = QStringLiteral("org.gnome.desktop.peripherals.mouse");
constexpr const char* kGnomeKeys[] = {"speed", "accel-profile", "double-click"};
constexpr const char* kDesktopSection = "Desktop";  // the desktop's own values, while changed
constexpr const char* kMouseSection = "Mouse";      // what was applied last
constexpr int kCallTimeoutMs = 5000;

bool GnomeLikeDesktop()
{
    const QByteArray desktops = qgetenv("XDG_CURRENT_DESKTOP").toLower();
    for (const QByteArray& d : desktops.split(':'))
        if (d == "gnome" || d == "gnome-classic" || d == "ubuntu" || d == "unity" || d == "budgie" ||
            d == "pantheon" || d == "cinnamon")
            return true;
    return false;
}

// One gsettings call, waited for: the record must only say what the desktop really took.
bool Gsettings(const QStringList& arguments, std::string* output, std::string& error)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("gsettings"));
    if (program.isEmpty()) {
        error = "gsettings is not installed";
        return false;
    }
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
    const bool finished = process.waitForStarted(kCallTimeoutMs) && process.waitForFinished(kCallTimeoutMs);
    if (!finished) {
        process.kill();
        process.waitForFinished(kCallTimeoutMs);
    }
    const std::string call = "gsettings " + arguments.join(QLatin1Char(' ')).toStdString();
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        const std::string said = QString::fromLocal8Bit(process.readAllStandardError()).trimmed().toStdString();
        error = call + (said.empty() ? std::string(finished ? " failed" : " did not finish") : ": " + said);
        return false;
    }
    if (output)
        *output = QString::fromUtf8(process.readAllStandardOutput()).trimmed().toStdString();
    return true;
}

bool SetGnome(const std::vector<std::pair<std::string, std::string>>& settings, std::string& error)
{
    for (const auto& [key, value] : settings)
        if (!Gsettings({QStringLiteral("set"), kSchema, QString::fromStdString(key), QString::fromStdString(value)},
                       nullptr, error))
            return false;
    return true;
}

// Remembers the desktop's values unless they are remembered already (the desktop then holds
// ours, not its own).
bool RememberDesktop(const std::string& recordPath, std::string& error)
{
    if (ini::GetProfileInt(recordPath, kDesktopSection, "Changed", 0) == 1)
        return true;
    std::vector<std::pair<std::string, std::string>> own;
    for (const char* key : kGnomeKeys) {
        std::string value;
        if (!Gsettings({QStringLiteral("get"), kSchema, QString::fromLatin1(key)}, &value, error))
            return false;
        own.emplace_back(key, value);
    }
    const bool recorded = ini::IniFile::Update(recordPath, [&](ini::IniDocument& doc) {
        for (const auto& [key, value] : own)
            doc.SetString(kDesktopSection, key, value);
        doc.SetInt(kDesktopSection, "Changed", 1);
    });
    if (!recorded)
        error = "cannot remember the desktop's own values in " + recordPath;
    return recorded;
}

void RecordError(const std::string& recordPath, const std::string& error)
{
    if (!recordPath.empty())
        ini::WriteProfileString(recordPath, kMouseSection, "Error", error);
}

}  // namespace

std::vector<std::pair<std::string, std::string>> GnomeMouseSettings(const PointerValues& v)
{
    // Pointer speed 2..20 with 10 in the middle onto GNOME's -1..1 with 0 in the middle.
    const double speed = std::clamp((v.pointerSpeed - 10) / 10.0, -1.0, 1.0);
    // gsettings reads a decimal point whatever the session's locale (the program runs in that
    // locale, where printf would write a decimal comma).
    char number[32];
    const auto end = std::to_chars(number, number + sizeof number, speed, std::chars_format::fixed, 2).ptr;
    return {{"speed", std::string(number, end)},
            {"accel-profile", v.acceleration ? "'adaptive'" : "'flat'"},
            {"double-click", std::to_string(v.doubleClickMs)}};
}

std::string PointerSettingsDesktop()
{
    return GnomeLikeDesktop() ? "gnome" : "none";
}

std::string ApplyPointerValues(const PointerValues& values, const std::string& recordPath)
{
    std::string desktop = "none";
    std::string error;
    // Without a record the desktop's own values could not be given back: leave them alone.
    if (GnomeLikeDesktop() && !recordPath.empty()) {
        if (RememberDesktop(recordPath, error) && SetGnome(GnomeMouseSettings(values), error))
            desktop = "gnome";
    }
    if (!recordPath.empty()) {
        RecordPointerValues(recordPath, values, desktop);
        RecordError(recordPath, error);
    }
    return desktop;
}

bool RestoreDesktopPointer(const std::string& recordPath)
{
    if (recordPath.empty())
        return true;
    const ini::IniDocument record = ini::IniFile::Load(recordPath);
    if (record.GetInt(kDesktopSection, "Changed", 0) != 1)
        return true;
    std::vector<std::pair<std::string, std::string>> own;
    for (const char* key : kGnomeKeys)
        if (const auto value = record.RawValue(kDesktopSection, key); value && !value->empty())
            own.emplace_back(key, std::string(*value));
    std::string error;
    if (!GnomeLikeDesktop()) {
        error = "the desktop's own values wait for a GNOME session to be put back";
    } else if (SetGnome(own, error)) {
        return ini::WriteProfileInt(recordPath, kDesktopSection, "Changed", 0);
    }
    RecordError(recordPath, error);
    return false;
}

}  // namespace quillet::platform

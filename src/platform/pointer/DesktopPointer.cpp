#include "platform/pointer/DesktopPointer.h"

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <charconv>

namespace quillet::platform {

namespace {

bool GnomeLikeDesktop()
{
    const QByteArray desktops = qgetenv("XDG_CURRENT_DESKTOP").toLower();
    for (const QByteArray& d : desktops.split(':'))
        if (d == "gnome" || d == "gnome-classic" || d == "ubuntu" || d == "unity" || d == "budgie" ||
            d == "pantheon" || d == "cinnamon")
            return true;
    return false;
}

bool LoadIntoDconf(const std::string& keys)
{
    const QString dconf = QStandardPaths::findExecutable(QStringLiteral("dconf"));
    if (dconf.isEmpty())
        return false;
    // Started and fed without waiting; the process object goes away when dconf has finished.
    auto* process = new QProcess;
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    QObject::connect(process, &QProcess::errorOccurred, process, [process](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart)
            process->deleteLater();
    });
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start(dconf, {QStringLiteral("load"), QStringLiteral("/org/gnome/desktop/peripherals/mouse/")});
    process->write(QByteArray::fromStdString(keys));
    process->closeWriteChannel();
    return true;
}

}  // namespace

std::string GnomeMouseKeys(const PointerValues& v)
{
    // Pointer speed 2..20 with 10 in the middle onto GNOME's -1..1 with 0 in the middle.
    const double speed = std::clamp((v.pointerSpeed - 10) / 10.0, -1.0, 1.0);
    // dconf reads a decimal point whatever the session's locale (the program runs in that locale,
    // where printf would write a decimal comma).
    char number[32];
    const auto end = std::to_chars(number, number + sizeof number, speed, std::chars_format::fixed, 2).ptr;
    return "[/]\nspeed=" + std::string(number, end) + "\naccel-profile='" +
           (v.acceleration ? "adaptive" : "flat") + "'\ndouble-click=" + std::to_string(v.doubleClickMs) + "\n";
}

std::string PointerSettingsDesktop()
{
    return GnomeLikeDesktop() ? "gnome" : "none";
}

std::string ApplyPointerValues(const PointerValues& values, const std::string& recordPath)
{
    std::string desktop = "none";
    if (GnomeLikeDesktop() && LoadIntoDconf(GnomeMouseKeys(values)))
        desktop = "gnome";
    if (!recordPath.empty())
        RecordPointerValues(recordPath, values, desktop);
    return desktop;
}

}  // namespace quillet::platform

#include "platform/pointer/DesktopPointer.h"

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>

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
    char text[200];
    std::snprintf(text, sizeof text, "[/]\nspeed=%.2f\naccel-profile='%s'\ndouble-click=%d\n", speed,
                  v.acceleration ? "adaptive" : "flat", v.doubleClickMs);
    return text;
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

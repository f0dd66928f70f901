#include "desktop/focus/FrontWindowSource.h"

#include <QFile>

#include <climits>
#include <unistd.h>

namespace quillet::platform {

QString ExecutableOfProcess(qint64 pid)
{
    if (pid <= 0)
        return {};
    const QString proc = QStringLiteral("/proc/%1/").arg(pid);
    char buffer[PATH_MAX];
    const QByteArray link = (proc + QStringLiteral("exe")).toLocal8Bit();
    const ssize_t length = ::readlink(link.constData(), buffer, sizeof buffer);
    if (length > 0) {
        QString target = QString::fromLocal8Bit(buffer, static_cast<qsizetype>(length));
        // A replaced executable still runs under its old name.
        if (target.endsWith(QStringLiteral(" (deleted)")))
            target.chop(10);
        return target.mid(target.lastIndexOf(QLatin1Char('/')) + 1);
    }
    // Another user's process: its name (cut to 15 bytes by the kernel) is still readable.
    QFile comm(proc + QStringLiteral("comm"));
    if (!comm.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(comm.readAll()).trimmed();
}

}  // namespace quillet::platform

#include "desktop/opener/DesktopOpener.h"

#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

namespace quillet::configurator {

void DesktopOpener::Open(const QString& file, QObject* context, std::function<void()> failed)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        QTimer::singleShot(0, context, failed);
        return;
    }
    // Not owned by the window: the viewer may outlive the configurator, and a process object
    // destroyed with the window would end it.
    auto* process = new QProcess;
    process->setProgram(opener);
    process->setArguments({file});
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QPointer<QObject> guard(context);
    QObject::connect(process, &QProcess::finished, process, [process, guard, failed](int code, QProcess::ExitStatus status) {
        process->deleteLater();
        if ((status != QProcess::NormalExit || code != 0) && guard) failed();
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, guard, failed](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart) return;
        process->deleteLater();
        if (guard) failed();
    });
    process->start();
}

}  // namespace quillet::configurator

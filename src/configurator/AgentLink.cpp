#include "configurator/AgentLink.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include "platform/ipc/WindowMessages.h"
#include "platform/window/WindowTitles.h"

namespace quillet::configurator {

bool AgentLink::StartIfMissing(const QString& programFolder)
{
    const QString title = QString::fromLatin1(ipc::kAgentTitle);
    if (window::WindowExists(title)) return false;
    const QString program = programFolder + QStringLiteral("/hid");
    // Whether the start worked is not checked: without an agent the window still works.
    if (!QFileInfo(program).isExecutable() || !QProcess::startDetached(program, {})) return false;
    QEventLoop wait;
    QTimer::singleShot(kStartWaitMs, &wait, &QEventLoop::quit);
    wait.exec(QEventLoop::ExcludeUserInputEvents);
    return true;
}

bool AgentLink::SendWaiting(quint32 msg)
{
    const QString title = QString::fromLatin1(ipc::kAgentTitle);
    if (!window::WindowExists(title)) return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto answer = window::SendToWindow(title, msg, 0, 0);
    QApplication::restoreOverrideCursor();
    return answer.has_value();
}

}  // namespace quillet::configurator

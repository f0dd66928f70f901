#include "configurator/AgentLink.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include "platform/window/ipc/TitledWindow.h"
#include "platform/window/ipc/WindowMessages.h"
#include "platform/window/messages/WindowTitles.h"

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

AgentLink::Answer AgentLink::Send(quint32 msg)
{
    const QString title = QString::fromLatin1(ipc::kAgentTitle);
    if (!window::WindowExists(title)) return Answer::Missing;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto answer = ipc::SendToWindow(title, msg, 0, 0, kAnswerWaitMs);
    QApplication::restoreOverrideCursor();
    if (answer) return Answer::Answered;
    // Gone while we asked, or there and silent.
    return window::WindowExists(title) ? Answer::Silent : Answer::Missing;
}

}  // namespace quillet::configurator

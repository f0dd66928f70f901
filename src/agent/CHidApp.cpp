#include "agent/CHidApp.h"

#include "agent/AgentTrace.h"
#include "agent/CMyWnd.h"
#include "agent/QuitOnBusLoss.h"
#include "agent/QuitOnSignal.h"
#include "device/BackendSelection.h"
#include "platform/window/ipc/TitledWindow.h"
#include "platform/window/ipc/WindowMessages.h"
#include "platform/os/mutex/NamedMutex.h"

#include <QCoreApplication>

#include <cstdio>
#include <memory>
#include <string>

namespace quillet::agent {

int CHidApp::Run(int argc, char** argv)
{
    std::string lockError;
    auto mutex = platform::NamedMutex::TryAcquire(ipc::kAgentTitle, &lockError);
    if (!mutex && lockError.empty())
        return 0;  // another agent runs: end without a window and without a message
    // A lock that cannot be taken at all (an unusable runtime folder) is no second instance.
    if (!mutex)
        std::fprintf(stderr, "norvale-quillet-agent: no single-instance lock (%s); running without it\n",
                     lockError.c_str());

    // No GUI library: the tray icon is a status notifier item on the session bus, so the agent
    // also runs without a display (a remote shell, a container).
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("hid"));
    // Without the lock, a running agent is still known by its window.
    if (!mutex && ipc::WindowExists(QString::fromLatin1(ipc::kAgentTitle)))
        return 0;
    QuitOnSignal quitOnSignal;  // the session ending (SIGTERM, SIGHUP) or Ctrl+C
    QuitOnBusLoss quitOnBusLoss;  // the session's bus ending

    auto window = std::make_unique<CMyWnd>(device::SelectBackend());
    window->Create();
    const int status = QCoreApplication::exec();
    window->Destroy();
    mutex.reset();
    window.reset();
    return status;
}

}  // namespace quillet::agent

#include "configurator/ConfigApp.h"

#include <QApplication>

#include <malloc.h>

#include <cstdio>
#include <string>

#include "configurator/BackgroundCache.h"
#include "configurator/ConfigMainDialog.h"
#include "configurator/FirstPageCache.h"
#include "platform/window/ipc/WindowMessages.h"
#include "platform/os/mutex/NamedMutex.h"
#include "platform/os/paths/Paths.h"
#include "platform/window/messages/WindowTitles.h"

namespace quillet::configurator {

int ConfigApp::Run(int argc, char** argv)
{
    std::string lockError;
    auto mutex = platform::NamedMutex::TryAcquire(kMutexName, &lockError);
    if (!mutex && lockError.empty()) {
        // Another configurator runs: a minimised window may have no taskbar entry to bring it
        // back by, so starting it again does that.
        QCoreApplication core(argc, argv);
        ActivateRunning();
        return 0;
    }
    if (!mutex) std::fprintf(stderr, "Gaming: no single-instance lock (%s); running without it\n", lockError.c_str());

    // Window-sized pictures made for a while (laying out a page, a new background) go back to
    // the system when dropped instead of staying in the heap: a fixed threshold keeps glibc from
    // raising it to the size of the first such picture freed.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Gaming"));
    QApplication::setDesktopFileName(QStringLiteral("norvale-quillet"));
    // Without the lock, a running configurator is still known by its window.
    if (!mutex && ActivateRunning()) return 0;

    if (!paths::EnsureStoreFolder())
        std::fprintf(stderr, "Gaming: cannot create %s; settings will not be saved\n", paths::StoreFolder().c_str());

    ConfigMainDialog dialog(WorkingStores::Paths::User());
    dialog.useBackgroundCache(std::make_unique<BackgroundCache>());
    dialog.useFirstPageCache(std::make_unique<FirstPageCache>());
    dialog.fitToScreen(true);
    dialog.OnCreate();
    if (!dialog.OnInitDialog()) return 1;
    dialog.runModal();
    return 0;
}

bool ConfigApp::ActivateRunning()
{
    // Sent, not posted: this process ends right after, which could drop a queued post.
    return window::SendToWindow(QString::fromLatin1(ipc::kConfiguratorTitle), ipc::MsgActivateConfigurator, 0, 0)
        .has_value();
}

}  // namespace quillet::configurator

#include "configurator/ConfigApp.h"

#include <QApplication>

#include <malloc.h>

#include <cstdio>
#include <string>

#include "configurator/BackgroundCache.h"
#include "configurator/ConfigMainDialog.h"
#include "configurator/FirstPageCache.h"
#include "platform/ipc/WindowMessages.h"
#include "platform/mutex/NamedMutex.h"
#include "platform/paths/Paths.h"
#include "platform/window/WindowTitles.h"

namespace quillet::configurator {

int ConfigApp::Run(int argc, char** argv)
{
    std::string lockError;
    auto mutex = platform::NamedMutex::TryAcquire(kMutexName, &lockError);
    if (!mutex && lockError.empty()) return 0;   // another configurator runs
    if (!mutex) std::fprintf(stderr, "Gaming: no single-instance lock (%s); running without it\n", lockError.c_str());

    // Window-sized pictures made for a while (laying out a page, a new background) go back to
    // the system when dropped instead of staying in the heap: a fixed threshold keeps glibc from
    // raising it to the size of the first such picture freed.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Gaming"));
    QApplication::setDesktopFileName(QStringLiteral("norvale-quillet"));
    // Without the lock, a running configurator is still known by its window.
    if (!mutex && window::WindowExists(QString::fromLatin1(ipc::kConfiguratorTitle))) return 0;

    if (!paths::EnsureStoreFolder())
        std::fprintf(stderr, "Gaming: cannot create %s; settings will not be saved\n", paths::StoreFolder().c_str());

    ConfigMainDialog dialog(WorkingImage::Paths::User());
    dialog.useBackgroundCache(std::make_unique<BackgroundCache>());
    dialog.useFirstPageCache(std::make_unique<FirstPageCache>());
    dialog.OnCreate();
    dialog.OnInitDialog();
    dialog.runModal();
    return 0;
}

}  // namespace quillet::configurator

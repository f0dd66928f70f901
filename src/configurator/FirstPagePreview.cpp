#include "configurator/FirstPagePreview.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include "configurator/ConfigMainDialog.h"
#include "configurator/ControlIds.h"
#include "configurator/FirstPageCache.h"
#include "configurator/FirstPageKey.h"
#include "configurator/MainWindowPainter.h"

namespace quillet::configurator {

FirstPagePreview::FirstPagePreview(ConfigMainDialog& dialog) : dialog_(dialog) {}

FirstPagePreview::~FirstPagePreview() = default;

void FirstPagePreview::useCache(std::unique_ptr<FirstPageCache> cache) { cache_ = std::move(cache); }

void FirstPagePreview::show()
{
    if (!cache_) return;
    const QSize size = dialog_.size();
    const WorkingStores& image = dialog_.stores();
    key_ = FirstPageKey(image, size, MainWindowPainter::CompositionKey(image.store().global.backgroundPath, size));
    picture_ = cache_->load(key_, size);
    toStore_ = picture_.isNull();
    if (picture_.isNull()) return;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        dialog_.move(screen->availableGeometry().center() - dialog_.rect().center());
    dialog_.setWindowModality(Qt::ApplicationModal);
    dialog_.show();
    // Until it is on the screen (or briefly, where nothing reports that); input waits.
    QElapsedTimer waited;
    waited.start();
    QTimer wake;
    wake.start(10);
    while (!painted_ && waited.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents);
}

bool FirstPagePreview::paint(QPainter& p)
{
    if (picture_.isNull()) return false;
    p.drawImage(0, 0, picture_);
    painted_ = true;
    return true;
}

bool FirstPagePreview::end()
{
    if (picture_.isNull()) return false;
    picture_ = QImage();
    return true;
}

void FirstPagePreview::store()
{
    if (!toStore_ || !cache_) return;
    toStore_ = false;
    // Only the page as it opens: not another page, an open menu or a rename.
    if (dialog_.page() != ids::kButtonsPage || dialog_.openMenu() || dialog_.renaming()) return;
    cache_->store(key_, dialog_.grab().toImage());
}

}  // namespace quillet::configurator

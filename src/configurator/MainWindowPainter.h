#pragma once
// The main window's pictures and drawing: the background picture (the user's or the default),
// the frames and the panel behind the page area, composed once per background change. Only
// that one window-sized picture is kept, without the mouse: every control's backdrop reads its
// pixels, and the buttons page draws the mouse from a patch of the mouse's size over it.

#include <QImage>
#include <QSize>
#include <QString>

#include <memory>
#include <string>
#include <utility>

#include "configurator/BackgroundCache.h"

class QPainter;
class QWidget;

namespace quillet::configurator {

class MainWindowPainter {
public:
    // The translucent panel behind the page area.
    static constexpr QRect kPanel{313, 0, 856, 700};
    static constexpr unsigned kPanelArgb = 0x1E000000;

    // The picture the path names when it can be read, else skins/DefaultPic/BGDef.jpg.
    static QString BackgroundFile(const std::string& backgroundPath);

    // The skin pictures drawn over the background: frames, logo (all in base()) and the mouse.
    static constexpr std::pair<const char*, const char*> kLayers[] = {
        {"MAIN_PIC", "FRRAME"}, {"MAIN_PIC", "FRRAME2"}, {"MAIN_PIC", "LOGO"}, {"MOUSE_PIC", "Mouse"}};

    // Without a cache every composition decodes its pictures again.
    void setCache(std::unique_ptr<BackgroundCache> cache) { cache_ = std::move(cache); }
    // What the composition depends on: every input file's path, size and time, the skin
    // values and the size.
    static QString CompositionKey(const std::string& backgroundPath, const QSize& size);

    // Composes the pictures at `size` (from the cache when it holds them).
    void compose(const std::string& backgroundPath, const QSize& size);
    // Background, frames, panel and logo without the mouse: what the controls' backdrops are
    // cut from (sharing its pixels).
    const QImage& base() const { return base_; }

    // Background, frames, panel and logo, and the mouse when `withMouse`; the pages draw their
    // contents over it.
    void paintFrame(QPainter& p, bool withMouse) const;

    // Gives every skinned control under `window` its backdrop cut from the composition.
    void recutBackdrops(QWidget* window) const;

private:
    // Composes both window-sized pictures.
    static void ComposeNow(const std::string& backgroundPath, const QSize& size, QImage& base, QImage& composed);
    // Keeps `base` and of `composed` only what the mouse covers.
    void keep(QImage base, const QImage& composed);

    std::unique_ptr<BackgroundCache> cache_;
    QImage base_;       // background, frames, panel and logo
    QRect mouse_;       // where the mouse picture lies
    QImage withMouse_;  // that part with the mouse picture
};

}  // namespace quillet::configurator

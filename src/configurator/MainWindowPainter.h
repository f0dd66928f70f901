#pragma once
// The main window's pictures and drawing: the background picture (the user's or the default),
// the frames and the panel behind the page area, composed once per background change; the
// composition with the mouse picture is what every control cuts its backdrop from.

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

    // Composes both pictures at `size` (from the cache when it holds them).
    void compose(const std::string& backgroundPath, const QSize& size);
    const QImage& base() const { return base_; }
    const QImage& composed() const { return composed_; }

    // Background, frames, panel and logo; the pages draw their contents over it.
    void paintFrame(QPainter& p) const;

    // Gives every skinned control under `window` its backdrop cut from the composition.
    void recutBackdrops(QWidget* window) const;

private:
    void composeNow(const std::string& backgroundPath, const QSize& size);

    std::unique_ptr<BackgroundCache> cache_;
    QImage base_;       // background, frames, panel
    QImage composed_;   // base_ + the mouse picture
};

}  // namespace quillet::configurator

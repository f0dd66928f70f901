#pragma once
// The main window's pictures and drawing: the background picture (the user's or the default),
// the frames and the panel behind the page area, composed once per background change; the
// composition with the mouse picture is what every control cuts its backdrop from.

#include <QImage>
#include <QSize>
#include <QString>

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

    // Loads the background and composes both pictures at `size`.
    void compose(const std::string& backgroundPath, const QSize& size);
    const QImage& base() const { return base_; }
    const QImage& composed() const { return composed_; }

    // Background, frames, panel and logo; the pages draw their contents over it.
    void paintFrame(QPainter& p) const;

    // Gives every skinned control under `window` its backdrop cut from the composition.
    void recutBackdrops(QWidget* window) const;

private:
    QImage base_;       // background, frames, panel
    QImage composed_;   // base_ + the mouse picture
};

}  // namespace quillet::configurator

#pragma once
// A window too big for the screen's free area, shown whole and scaled down: the window is
// drawn at its own size into this one and scaled as one picture, input is mapped back to it.
// Its moves, showing, title and icon are this window's (and it is the one minimised and
// raised); the window's geometry stays centred on this one's, so that dialogs centred on it
// open over this window. It is as modal as the window it holds.

#include <QGraphicsView>
#include <QRegion>

#include <memory>

class QGraphicsProxyWidget;

namespace quillet::window {

class ScaledWindow : public QGraphicsView {
    Q_OBJECT
public:
    // The scale at which a window fits the area whole: 1 when it fits as it is.
    static qreal FitScale(QSize window, QSize area);

    // Holds `window`, a top-level widget not shown yet, at `scale`; it opens inside `area`.
    ScaledWindow(QWidget& window, qreal scale, QRect area);
    // Gives the window back (not shown).
    ~ScaledWindow() override;

    // The window that shows `window` scaled; null when it is shown as it is.
    static ScaledWindow* Of(const QWidget& window);
    // Holds `window` scaled to fit the same area when `opener`'s window is shown scaled and
    // `window` does not fit it as it is; null otherwise.
    static std::unique_ptr<ScaledWindow> LikeOpener(QWidget& window, const QWidget* opener);
    QRect area() const { return area_; }
    // A move with the pointer, as a press on a caption would start.
    bool startSystemMove();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // Where the window asks to be (its centre); the first time, kept inside the free area.
    void followWindow();
    QPoint offset() const;

    QWidget& window_;
    QGraphicsProxyWidget* proxy_;
    QRect area_;
    QRegion mask_;   // the held window's, given back with it
    bool placed_ = false;
    bool moving_ = false;   // a move this window makes itself
};

}  // namespace quillet::window

#include "platform/window/scaled/ScaledWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGuiApplication>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace quillet::window {

qreal ScaledWindow::FitScale(QSize window, QSize area)
{
    if (window.isEmpty() || area.isEmpty()) return 1;
    return std::min({qreal(1), qreal(area.width()) / window.width(), qreal(area.height()) / window.height()});
}

ScaledWindow::ScaledWindow(QWidget& window, qreal scale, QRect area)
    : window_(window), area_(area)
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Pictures filtered and text drawn at the scaled size: crisp, not a blurred copy. Without
    // antialiasing: the edges of a repainted part would blend with what was drawn there before.
    setRenderHints(QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    setTransform(QTransform::fromScale(scale, scale));
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // A part repainted alone would land up to a pixel off the rest at a fractional scale.
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    setFixedSize(int(std::floor(window.width() * scale)), int(std::floor(window.height() * scale)));
    setWindowTitle(window.windowTitle());
    setWindowIcon(window.windowIcon());
    // The shape is this window's. The held one paints whole: where the window system shapes no
    // windows (Wayland) a shaped window shows whole too, and a mask would only clip the painting.
    mask_ = window.mask();
    if (!mask_.isEmpty()) {
        window.clearMask();
        if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
            setMask(QTransform::fromScale(scale, scale).map(mask_));
    }

    // Its own windows (dialogs, menus, tips) stay windows of their own, at their own size,
    // placed by the scaled positions of what opens them.
    window.setWindowFlag(Qt::BypassGraphicsProxyWidget);
    setScene(new QGraphicsScene(this));
    proxy_ = scene()->addWidget(&window);
    // Taking it in shows it: it is shown when it asks to be.
    window.hide();
    window.installEventFilter(this);
    qApp->installEventFilter(this);
}

ScaledWindow::~ScaledWindow()
{
    qApp->removeEventFilter(this);
    window_.removeEventFilter(this);
    proxy_->setWidget(nullptr);
    if (!mask_.isEmpty()) window_.setMask(mask_);
}

ScaledWindow* ScaledWindow::Of(const QWidget& window)
{
    const QGraphicsProxyWidget* proxy = window.graphicsProxyWidget();
    if (!proxy || !proxy->scene()) return nullptr;
    const QList<QGraphicsView*> views = proxy->scene()->views();
    return views.isEmpty() ? nullptr : qobject_cast<ScaledWindow*>(views.front());
}

std::unique_ptr<ScaledWindow> ScaledWindow::LikeOpener(QWidget& window, const QWidget* opener)
{
    const ScaledWindow* host = opener ? Of(*opener->window()) : nullptr;
    if (!host) return nullptr;
    const qreal scale = FitScale(window.size(), host->area().size());
    if (scale >= 1) return nullptr;
    return std::make_unique<ScaledWindow>(window, scale, host->area());
}

bool ScaledWindow::startSystemMove() { return windowHandle() && windowHandle()->startSystemMove(); }

QPoint ScaledWindow::offset() const { return QPoint((width() - window_.width()) / 2, (height() - window_.height()) / 2); }

void ScaledWindow::followWindow()
{
    setSceneRect(QRectF(window_.pos(), window_.size()));
    if (moving_) return;
    QPoint at = window_.pos() - offset();
    if (!placed_) {
        at.setX(std::clamp(at.x(), area_.left(), std::max(area_.left(), area_.right() + 1 - width())));
        at.setY(std::clamp(at.y(), area_.top(), std::max(area_.top(), area_.bottom() + 1 - height())));
    }
    moving_ = true;
    move(at);
    window_.move(at + offset());
    setSceneRect(QRectF(window_.pos(), window_.size()));
    moving_ = false;
}

bool ScaledWindow::eventFilter(QObject* watched, QEvent* e)
{
    if (watched != &window_) {
        // The held window's own windows (menus, dialogs) belong to this one: a modal window
        // blocks every window but its own.
        if (e->type() == QEvent::Show && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->isWindow() && w->parentWidget() && w->parentWidget()->window() == &window_ && w->windowHandle() &&
                windowHandle())
                w->windowHandle()->setTransientParent(windowHandle());
        }
        return QGraphicsView::eventFilter(watched, e);
    }
    switch (e->type()) {
    case QEvent::Move: followWindow(); break;
    case QEvent::Show:
        // An embedded window's own modality does not count: this one blocks the others.
        setWindowModality(window_.windowModality());
        followWindow();
        show();
        placed_ = true;
        break;
    case QEvent::Hide: hide(); break;
    case QEvent::WindowTitleChange: setWindowTitle(window_.windowTitle()); break;
    case QEvent::WindowIconChange: setWindowIcon(window_.windowIcon()); break;
    default: break;
    }
    return false;
}

void ScaledWindow::moveEvent(QMoveEvent* e)
{
    QGraphicsView::moveEvent(e);
    if (moving_ || !placed_) return;
    // Moved by the window manager: the window's geometry follows.
    moving_ = true;
    window_.move(pos() + offset());
    moving_ = false;
}

void ScaledWindow::changeEvent(QEvent* e)
{
    QGraphicsView::changeEvent(e);
    // The held window is active with this one: it starts the keyboard and drops its pointer
    // highlight on that, as it does on its own.
    if (e->type() == QEvent::ActivationChange) {
        QEvent change(QEvent::ActivationChange);
        QCoreApplication::sendEvent(&window_, &change);
    }
}

void ScaledWindow::closeEvent(QCloseEvent* e)
{
    // Closed by the window manager: the window decides, as it would on its own.
    e->ignore();
    window_.close();
}

}  // namespace quillet::window

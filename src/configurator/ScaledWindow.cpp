#include "configurator/ScaledWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace quillet::configurator {

qreal ScaledWindow::FitScale(QSize window, QSize area)
{
    if (window.isEmpty() || area.isEmpty()) return 1;
    return std::min({qreal(1), qreal(area.width()) / window.width(), qreal(area.height()) / window.height()});
}

ScaledWindow::ScaledWindow(QWidget& window, qreal scale, QRect area)
    : window_(window), scale_(scale), area_(area)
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
    setFixedSize(int(std::floor(window.width() * scale)), int(std::floor(window.height() * scale)));
    setWindowTitle(window.windowTitle());
    setWindowIcon(window.windowIcon());

    // Its own windows (dialogs, menus, tips) stay windows of their own, at their own size,
    // placed by the scaled positions of what opens them.
    window.setWindowFlag(Qt::BypassGraphicsProxyWidget);
    setScene(new QGraphicsScene(this));
    proxy_ = scene()->addWidget(&window);
    // Taking it in shows it: it is shown when it asks to be.
    window.hide();
    window.installEventFilter(this);
}

ScaledWindow::~ScaledWindow()
{
    window_.removeEventFilter(this);
    proxy_->setWidget(nullptr);
}

ScaledWindow* ScaledWindow::Of(const QWidget& window)
{
    const QGraphicsProxyWidget* proxy = window.graphicsProxyWidget();
    if (!proxy || !proxy->scene()) return nullptr;
    const QList<QGraphicsView*> views = proxy->scene()->views();
    return views.isEmpty() ? nullptr : qobject_cast<ScaledWindow*>(views.front());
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
    if (watched != &window_) return QGraphicsView::eventFilter(watched, e);
    switch (e->type()) {
    case QEvent::Move: followWindow(); break;
    case QEvent::Show:
        followWindow();
        if (!window_.mask().isEmpty()) setMask(QTransform::fromScale(scale_, scale_).map(window_.mask()));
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

}  // namespace quillet::configurator

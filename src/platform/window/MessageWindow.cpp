#include "platform/window/MessageWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTimerEvent>
#include <QWindow>

#include "platform/window/Messages.h"
#include "platform/window/WindowTitles.h"

namespace quillet::window {

QEvent::Type MessageEvent::EventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

MessageWindow::MessageWindow(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags) {}

MessageWindow::~MessageWindow()
{
    if (modalLoop_) modalLoop_->exit(ResultCancel);
}

bool MessageWindow::Post(QObject* target, quint32 msg, quint64 wParam, qint64 lParam)
{
    if (!target) return false;
    QCoreApplication::postEvent(target, new MessageEvent(msg, wParam, lParam));
    return true;
}

qint64 MessageWindow::Send(QObject* target, quint32 msg, quint64 wParam, qint64 lParam)
{
    auto* w = qobject_cast<MessageWindow*>(target);
    return w ? w->dispatch(msg, wParam, lParam) : 0;
}

void MessageWindow::setFindableTitle(const QString& title)
{
    setWindowTitle(title);
    title_.reset();
    if (!title.isEmpty()) title_ = std::make_unique<TitleRegistration>(title, this);
}

void MessageWindow::setTimer(int id, int periodMs)
{
    killTimer(id);
    timers_.insert(id, startTimer(periodMs));
}

void MessageWindow::killTimer(int id)
{
    auto it = timers_.find(id);
    if (it == timers_.end()) return;
    QObject::killTimer(it.value());
    timers_.erase(it);
}

bool MessageWindow::timerActive(int id) const { return timers_.contains(id); }

bool MessageWindow::startWindowMove()
{
    QWidget* top = window();
    return top->windowHandle() && top->windowHandle()->startSystemMove();
}

int MessageWindow::runModal()
{
    if (modalLoop_) return ResultCancel;
    setWindowModality(Qt::ApplicationModal);
    show();
    QEventLoop loop;
    modalLoop_ = &loop;
    modalResult_ = ResultCancel;
    QPointer<MessageWindow> self(this);
    const int result = loop.exec();
    if (!self) return ResultCancel;   // destroyed while it ran (with its parent, say)
    modalLoop_ = nullptr;
    hide();
    return result;
}

void MessageWindow::endModal(int result)
{
    modalResult_ = result;
    if (modalLoop_) modalLoop_->exit(result);
    else hide();
}

qint64 MessageWindow::onMessage(quint32, quint64, qint64) { return 0; }

void MessageWindow::onTimer(int) {}

bool MessageWindow::event(QEvent* e)
{
    if (e->type() == MessageEvent::EventType()) {
        auto* m = static_cast<MessageEvent*>(e);
        onMessage(m->msg, m->wParam, m->lParam);
        return true;
    }
    return QWidget::event(e);
}

void MessageWindow::timerEvent(QTimerEvent* e)
{
    for (auto it = timers_.cbegin(); it != timers_.cend(); ++it) {
        if (it.value() == e->timerId()) {
            onTimer(it.key());
            return;
        }
    }
    QWidget::timerEvent(e);
}

void MessageWindow::closeEvent(QCloseEvent* e)
{
    if (modalLoop_) modalLoop_->exit(ResultCancel);
    QWidget::closeEvent(e);
}

}  // namespace quillet::window

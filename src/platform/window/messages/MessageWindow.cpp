#include "platform/window/messages/MessageWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QMutex>
#include <QPointer>
#include <QTimerEvent>
#include <QWindow>

#include "platform/window/messages/Messages.h"
#include "platform/window/messages/WindowTitles.h"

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

namespace {

// A message to an object that takes none is a wiring fault (a plain container between a
// control and its window swallows every click): say so instead of dropping it silently.
MessageWindow* Receiver(QObject* target, quint32 msg, const char* how)
{
    auto* w = qobject_cast<MessageWindow*>(target);
    if (!w && target)
        qWarning("Message 0x%x %s to %s \"%s\", which takes no messages; it is dropped", unsigned(msg), how,
                 target->metaObject()->className(), qPrintable(target->objectName()));
    return w;
}

// Handles: numbers given out once, looked up while their window lives.
struct HandleTable {
    QMutex mutex;
    qint64 next = 1;
    QHash<const QObject*, qint64> ids;
    QHash<qint64, QPointer<QObject>> objects;
};

HandleTable& Handles()
{
    static auto* table = new HandleTable;   // outlives every window, also at exit
    return *table;
}

}  // namespace

bool MessageWindow::Post(QObject* target, quint32 msg, quint64 wParam, qint64 lParam)
{
    if (!target) return false;
    if (!Receiver(target, msg, "posted")) return true;
    QCoreApplication::postEvent(target, new MessageEvent(msg, wParam, lParam));
    return true;
}

qint64 MessageWindow::Send(QObject* target, quint32 msg, quint64 wParam, qint64 lParam)
{
    MessageWindow* w = Receiver(target, msg, "sent");
    return w ? w->dispatch(msg, wParam, lParam) : 0;
}

qint64 MessageWindow::Handle(const QObject* window)
{
    if (!window) return 0;
    HandleTable& table = Handles();
    QMutexLocker lock(&table.mutex);
    if (auto it = table.ids.constFind(window); it != table.ids.constEnd()) return it.value();
    const qint64 id = table.next++;
    auto* object = const_cast<QObject*>(window);
    table.ids.insert(window, id);
    table.objects.insert(id, object);
    QObject::connect(object, &QObject::destroyed, [window, id] {
        HandleTable& t = Handles();
        QMutexLocker l(&t.mutex);
        t.ids.remove(window);
        t.objects.remove(id);
    });
    return id;
}

QObject* MessageWindow::ObjectFromHandle(qint64 handle)
{
    HandleTable& table = Handles();
    QMutexLocker lock(&table.mutex);
    const auto it = table.objects.constFind(handle);
    return it == table.objects.constEnd() ? nullptr : it.value().data();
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

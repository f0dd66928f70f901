#include "platform/window/ipc/TitledWindow.h"

#include "platform/window/ipc/WindowAdaptor.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QHash>
#include <QMetaObject>
#include <QMutex>
#include <QPointer>
#include <QThread>

namespace quillet::ipc {

namespace {

// Titles of the windows of this process; the first window with a title wins.
QMutex& tableLock()
{
    static QMutex lock;
    return lock;
}

QHash<QString, TitledWindow*>& table()
{
    static QHash<QString, TitledWindow*> windows;
    return windows;
}

QString escapedElement(const QString& title)
{
    const QByteArray utf8 = title.toUtf8();
    QString out;
    for (int i = 0; i < utf8.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        const bool digit = c >= '0' && c <= '9';
        if (letter || (digit && i > 0))
            out += QChar(c);
        else
            out += QStringLiteral("_%1").arg(c, 2, 16, QChar('0')).toUpper();
    }
    if (out.isEmpty())
        out = QStringLiteral("_");
    return out;
}

QDBusConnection bus()
{
    return QDBusConnection::sessionBus();
}

bool nameHasOwner(const QString& name)
{
    QDBusConnection connection = bus();
    if (!connection.isConnected() || !connection.interface())
        return false;
    QDBusReply<bool> reply = connection.interface()->isServiceRegistered(name);
    return reply.isValid() && reply.value();
}

QDBusMessage windowCall(const QString& title, const char* method, quint32 msg, quint64 w, qint64 l)
{
    QDBusMessage call = QDBusMessage::createMethodCall(BusNameForTitle(title), ObjectPathForTitle(title),
                                                       QString::fromLatin1(kWindowInterface),
                                                       QString::fromLatin1(method));
    call.setAutoStartService(false);
    call << static_cast<uint>(msg) << static_cast<qulonglong>(w) << static_cast<qlonglong>(l);
    return call;
}

}  // namespace

QString BusNameForTitle(const QString& title)
{
    return QStringLiteral("org.norvale.Quillet.Window.") + escapedElement(title);
}

QString ObjectPathForTitle(const QString& title)
{
    return QStringLiteral("/org/norvale/Quillet/Window/") + escapedElement(title);
}

TitledWindow::TitledWindow(const QString& title, Handler handler, QObject* parent, QThread* busThread)
    : QObject(parent), title_(title), handler_(std::move(handler))
{
    {
        QMutexLocker locker(&tableLock());
        if (!table().contains(title_)) {
            table().insert(title_, this);
            registeredLocally_ = true;
        }
    }
    if (!registeredLocally_)
        return;
    QDBusConnection connection = bus();
    if (!connection.isConnected())
        return;
    adaptor_ = new WindowAdaptor(this);
    if (busThread)
        adaptor_->moveToThread(busThread);
    if (!connection.registerObject(ObjectPathForTitle(title_), adaptor_, QDBusConnection::ExportAllSlots))
        return;
    if (!connection.registerService(BusNameForTitle(title_))) {
        connection.unregisterObject(ObjectPathForTitle(title_));
        return;
    }
    onBus_ = true;
}

TitledWindow::~TitledWindow()
{
    if (adaptor_)
        adaptor_->Detach();
    if (onBus_) {
        QDBusConnection connection = bus();
        connection.unregisterService(BusNameForTitle(title_));
        connection.unregisterObject(ObjectPathForTitle(title_));
    } else if (adaptor_) {
        bus().unregisterObject(ObjectPathForTitle(title_));
    }
    if (adaptor_ && adaptor_->thread() != thread())
        adaptor_->deleteLater();  // its thread may be in a call to it right now
    else
        delete adaptor_;
    if (registeredLocally_) {
        QMutexLocker locker(&tableLock());
        table().remove(title_);
    }
}

qint64 TitledWindow::deliver(quint32 msg, quint64 wParam, qint64 lParam)
{
    return handler_ ? handler_(msg, wParam, lParam) : 0;
}

void TitledWindow::post(quint32 msg, quint64 wParam, qint64 lParam, std::function<void(qint64)> answer)
{
    QMetaObject::invokeMethod(
        this,
        [this, msg, wParam, lParam, answer = std::move(answer)] {
            const qint64 result = deliver(msg, wParam, lParam);
            if (answer)
                answer(result);
        },
        Qt::QueuedConnection);
}

bool WindowExists(const QString& title)
{
    {
        QMutexLocker locker(&tableLock());
        if (table().contains(title))
            return true;
    }
    return nameHasOwner(BusNameForTitle(title));
}

bool PostToWindow(const QString& title, quint32 msg, quint64 w, qint64 l)
{
    {
        QMutexLocker locker(&tableLock());
        if (TitledWindow* window = table().value(title)) {
            window->post(msg, w, l);
            return true;
        }
    }
    if (!nameHasOwner(BusNameForTitle(title)))
        return false;
    // Same path as sends, so a post never overtakes or trails a send of this process; the
    // (empty) answer is dropped.
    bus().asyncCall(windowCall(title, "Post", msg, w, l));
    return true;
}

std::optional<qint64> SendToWindow(const QString& title, quint32 msg, quint64 w, qint64 l, int timeoutMs)
{
    QPointer<TitledWindow> local;
    {
        QMutexLocker locker(&tableLock());
        local = table().value(title);
    }
    if (local) {
        if (local->thread() == QThread::currentThread())
            return local->deliver(msg, w, l);
        qint64 result = 0;
        TitledWindow* target = local.data();
        const bool ok = QMetaObject::invokeMethod(
            target, [&] { result = target->deliver(msg, w, l); }, Qt::BlockingQueuedConnection);
        if (!ok)
            return std::nullopt;
        return result;
    }
    QDBusConnection connection = bus();
    if (!connection.isConnected())
        return std::nullopt;
    // The asynchronous path keeps the order with earlier posts of this process.
    QDBusPendingCall pending = connection.asyncCall(windowCall(title, "Send", msg, w, l), timeoutMs);
    pending.waitForFinished();
    const QDBusMessage reply = pending.reply();
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    return reply.arguments().constFirst().toLongLong();
}

void FlushPosts()
{
    // Messages leave a connection in order: once this round trip is answered, every earlier
    // post has been handed to the bus.
    QDBusConnection connection = bus();
    if (!connection.isConnected())
        return;
    QDBusPendingCall pending = connection.asyncCall(QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping")), 5000);
    pending.waitForFinished();
}

}  // namespace quillet::ipc

#include "platform/window/ipc/WindowAdaptor.h"

#include "platform/window/ipc/TitledWindow.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace quillet::ipc {

WindowAdaptor::WindowAdaptor(TitledWindow* window) : window_(window) {}

void WindowAdaptor::Detach()
{
    std::lock_guard<std::mutex> locked(lock_);
    window_ = nullptr;
}

void WindowAdaptor::Post(uint msg, qulonglong wParam, qlonglong lParam)
{
    // The caller never waits for the handler: answer first.
    if (calledFromDBus() && message().isReplyRequired()) {
        setDelayedReply(true);
        connection().send(message().createReply());
    }
    std::lock_guard<std::mutex> locked(lock_);
    if (window_)
        window_->post(msg, wParam, lParam);
}

qlonglong WindowAdaptor::Send(uint msg, qulonglong wParam, qlonglong lParam)
{
    if (!calledFromDBus())
        return 0;
    // Answered from the window's thread after the handler, so whatever the handler posted
    // leaves before the answer does; this thread goes on serving the bus meanwhile.
    setDelayedReply(true);
    const QDBusMessage call = message();
    QDBusConnection bus = connection();
    std::lock_guard<std::mutex> locked(lock_);
    if (!window_) {
        bus.send(call.createErrorReply(QDBusError::UnknownObject, QStringLiteral("the window is closing")));
        return 0;
    }
    window_->post(msg, wParam, lParam, [call, bus](qint64 result) mutable {
        bus.send(call.createReply(QVariant::fromValue(static_cast<qlonglong>(result))));
    });
    return 0;
}

}  // namespace quillet::ipc

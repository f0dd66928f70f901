#include "platform/window/ipc/WindowAdaptor.h"

#include "platform/window/ipc/TitledWindow.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace quillet::ipc {

WindowAdaptor::WindowAdaptor(TitledWindow* window) : QObject(window), window_(window) {}

void WindowAdaptor::Post(uint msg, qulonglong wParam, qlonglong lParam)
{
    // The caller never waits for the handler: answer first. A bus message already arrives
    // through the event loop, so handling it here keeps the order of the sender's messages.
    if (calledFromDBus() && message().isReplyRequired()) {
        setDelayedReply(true);
        connection().send(message().createReply());
    }
    window_->deliver(msg, wParam, lParam);
}

qlonglong WindowAdaptor::Send(uint msg, qulonglong wParam, qlonglong lParam)
{
    return window_->deliver(msg, wParam, lParam);
}

}  // namespace quillet::ipc

#include "platform/ipc/WindowAdaptor.h"

#include "platform/ipc/TitledWindow.h"

namespace quillet::ipc {

WindowAdaptor::WindowAdaptor(TitledWindow* window) : QObject(window), window_(window) {}

void WindowAdaptor::Post(uint msg, qulonglong wParam, qlonglong lParam)
{
    // A bus message already arrives through the event loop: handling it here keeps the order
    // of the sender's posts and sends.
    window_->deliver(msg, wParam, lParam);
}

qlonglong WindowAdaptor::Send(uint msg, qulonglong wParam, qlonglong lParam)
{
    return window_->deliver(msg, wParam, lParam);
}

}  // namespace quillet::ipc

#include "platform/window/messages/WindowTitles.h"

#include <QPointer>

#include <memory>

#include "platform/window/ipc/TitledWindow.h"
#include "platform/window/messages/MessageWindow.h"

namespace quillet::window {

// The title is served by the process-wide title table of the IPC layer: windows of this
// process are reached directly, windows of the other program over the session bus.
struct TitleRegistration::Impl {
    std::unique_ptr<ipc::TitledWindow> titled;
};

TitleRegistration::TitleRegistration(const QString& title, MessageWindow* window) : impl_(new Impl)
{
    QPointer<MessageWindow> target(window);
    impl_->titled = std::make_unique<ipc::TitledWindow>(
        title, [target](quint32 msg, quint64 w, qint64 l) -> qint64 { return target ? target->dispatch(msg, w, l) : 0; });
}

TitleRegistration::~TitleRegistration() { delete impl_; }

bool WindowExists(const QString& title) { return ipc::WindowExists(title); }

bool PostToWindow(const QString& title, quint32 msg, quint64 wParam, qint64 lParam)
{
    return ipc::PostToWindow(title, msg, wParam, lParam);
}

std::optional<qint64> SendToWindow(const QString& title, quint32 msg, quint64 wParam, qint64 lParam)
{
    return ipc::SendToWindow(title, msg, wParam, lParam);
}

}  // namespace quillet::window

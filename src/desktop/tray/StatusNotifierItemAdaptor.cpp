#include "desktop/tray/StatusNotifierItemAdaptor.h"

#include <utility>

namespace quillet::platform {

StatusNotifierItemAdaptor::StatusNotifierItemAdaptor(QObject* exported, Look look, std::function<void()> activated)
    : QDBusAbstractAdaptor(exported), look_(std::move(look)), activated_(std::move(activated))
{
}

void StatusNotifierItemAdaptor::Activate(int, int)
{
    if (activated_)
        activated_();
}

void StatusNotifierItemAdaptor::SecondaryActivate(int, int) {}

void StatusNotifierItemAdaptor::ContextMenu(int, int) {}

void StatusNotifierItemAdaptor::Scroll(int, const QString&) {}

}  // namespace quillet::platform

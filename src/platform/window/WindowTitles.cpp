#include "platform/window/WindowTitles.h"

#include <QHash>
#include <QPointer>

#include "platform/window/MessageWindow.h"

namespace quillet::window {

namespace {
// Title -> window, newest registration first (like FindWindow returning the top one).
QHash<QString, QList<QPointer<MessageWindow>>>& Table()
{
    static QHash<QString, QList<QPointer<MessageWindow>>> table;
    return table;
}
}  // namespace

struct TitleRegistration::Impl {
    QString title;
    QPointer<MessageWindow> window;
};

TitleRegistration::TitleRegistration(const QString& title, MessageWindow* window)
    : impl_(new Impl{title, window})
{
    Table()[title].prepend(window);
}

TitleRegistration::~TitleRegistration()
{
    auto it = Table().find(impl_->title);
    if (it != Table().end()) {
        it->removeAll(impl_->window);
        it->removeAll(nullptr);
        if (it->isEmpty()) Table().erase(it);
    }
    delete impl_;
}

MessageWindow* FindLocalWindow(const QString& title)
{
    auto it = Table().constFind(title);
    if (it == Table().constEnd()) return nullptr;
    for (const auto& w : *it)
        if (w) return w;
    return nullptr;
}

bool WindowExists(const QString& title) { return FindLocalWindow(title) != nullptr; }

bool PostToWindow(const QString& title, quint32 msg, quint64 wParam, qint64 lParam)
{
    return MessageWindow::Post(FindLocalWindow(title), msg, wParam, lParam);
}

std::optional<qint64> SendToWindow(const QString& title, quint32 msg, quint64 wParam, qint64 lParam)
{
    MessageWindow* w = FindLocalWindow(title);
    if (!w) return std::nullopt;
    return w->dispatch(msg, wParam, lParam);
}

}  // namespace quillet::window

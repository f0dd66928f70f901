#pragma once
// Windows found by exact title. A window of this process is reached directly (posted =
// queued, sent = direct call); the same calls reach windows of the other program over the
// session bus (platform/window/ipc), so callers never care where their target lives.

#include <QString>

#include <optional>

namespace quillet::window {

class MessageWindow;

// Keeps a title findable while it lives.
class TitleRegistration {
public:
    TitleRegistration(const QString& title, MessageWindow* window);
    ~TitleRegistration();
    TitleRegistration(const TitleRegistration&) = delete;
    TitleRegistration& operator=(const TitleRegistration&) = delete;

private:
    struct Impl;
    Impl* impl_;
};

bool WindowExists(const QString& title);
bool PostToWindow(const QString& title, quint32 msg, quint64 wParam, qint64 lParam);
std::optional<qint64> SendToWindow(const QString& title, quint32 msg, quint64 wParam, qint64 lParam);

}  // namespace quillet::window

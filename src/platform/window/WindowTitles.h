#pragma once
// Windows found by exact title. A window of this process is reached directly (posted =
// queued, sent = direct call); the same calls reach windows of the other program.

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
// The window of this process with that title, or null.
MessageWindow* FindLocalWindow(const QString& title);

}  // namespace quillet::window

#pragma once
// A window that records the messages it gets (posted and sent) for the tests.

#include <QApplication>
#include <QMouseEvent>

#include <vector>

#include "platform/window/messages/MessageWindow.h"

struct RecordedMessage {
    quint32 msg;
    quint64 wParam;
    qint64 lParam;
    bool operator==(const RecordedMessage&) const = default;
};

class MessageRecorder : public quillet::window::MessageWindow {
public:
    using MessageWindow::MessageWindow;
    std::vector<RecordedMessage> messages;

    // Delivers what is queued, then hands over what arrived.
    std::vector<RecordedMessage> take()
    {
        QCoreApplication::sendPostedEvents();
        return std::exchange(messages, {});
    }
    std::vector<RecordedMessage> take(quint32 only)
    {
        std::vector<RecordedMessage> out;
        for (const auto& m : take())
            if (m.msg == only) out.push_back(m);
        return out;
    }

protected:
    qint64 onMessage(quint32 msg, quint64 w, qint64 l) override
    {
        messages.push_back({msg, w, l});
        return 0;
    }
};

// A pointer move delivered to a widget, as the window system would after hit-testing.
inline void SendMove(QWidget* w, QPoint at, Qt::MouseButtons buttons = Qt::NoButton)
{
    QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}
// The pointer coming onto a widget. Sent, not made by moving the global pointer: a move to
// where the pointer already is (the same test run again) makes no event, and the window
// system's delivery is queued, so hover would depend on history and timing.
inline void SendEnter(QWidget* w, QPoint at)
{
    QEnterEvent enter(at, w->mapTo(w->window(), at), w->mapToGlobal(at));
    QApplication::sendEvent(w, &enter);
}
inline void SendLeave(QWidget* w)
{
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(w, &leave);
}

#pragma once
// A window with a title that other programs (and this one) find by that title and send
// (msg, wParam, lParam) messages to. On the session bus it owns the name derived from its title
// and serves Post/Send on one object; inside the process, posted messages are queued to the
// event loop and sent ones are direct calls. Its bus object may live on a thread of its own:
// then a Send from another program is queued to the window's thread like a Post (so one
// sender's messages keep their order) and answered from there once the handler returned.

#include <QObject>
#include <QString>

class QThread;

#include <functional>
#include <memory>
#include <optional>

namespace quillet::ipc {

class WindowAdaptor;

class TitledWindow : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<qint64(quint32 msg, quint64 wParam, qint64 lParam)>;

    // busThread: where the bus object is served (nullptr: this window's thread).
    TitledWindow(const QString& title, Handler handler, QObject* parent = nullptr, QThread* busThread = nullptr);
    ~TitledWindow() override;

    const QString& title() const { return title_; }
    // False when there is no session bus or another program holds the name.
    bool onBus() const { return onBus_; }

    // Runs the handler now (a sent message).
    qint64 deliver(quint32 msg, quint64 wParam, qint64 lParam);
    // Queues the message to this window's thread (a posted message); `answer`, when given, gets
    // the handler's result there.
    void post(quint32 msg, quint64 wParam, qint64 lParam, std::function<void(qint64)> answer = {});

private:
    QString title_;
    Handler handler_;
    bool onBus_ = false;
    bool registeredLocally_ = false;
    WindowAdaptor* adaptor_ = nullptr;
};

// Find-window-by-title: a window of this process, or an owner of the title's bus name.
bool WindowExists(const QString& title);
// PostMessage: queued, no answer. False when no such window is reachable.
bool PostToWindow(const QString& title, quint32 msg, quint64 w, qint64 l);
// SendMessage: blocks until the window's handler returned; nullopt when it is not reachable
// or did not answer within the time-out.
std::optional<qint64> SendToWindow(const QString& title, quint32 msg, quint64 w, qint64 l,
                                   int timeoutMs = 25000);
// "Norvale Quillet_Hid" -> "org.norvale.Quillet.Window.Norvale_20Quillet_5FHid": every byte of
// the UTF-8 title outside [A-Za-z] and, after the first, [0-9], is written as "_" + two hex digits.
QString BusNameForTitle(const QString& title);
// "/org/norvale/Quillet/Window/" + the last element of the bus name.
QString ObjectPathForTitle(const QString& title);
// The interface that serves Post and Send.
inline constexpr const char* kWindowInterface = "org.norvale.Quillet.Window";
// Returns once every message posted so far has left this process (for posts right before exit).
void FlushPosts();

}  // namespace quillet::ipc

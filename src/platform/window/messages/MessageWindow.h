#pragma once
// A widget that takes numbered messages (msg, wParam, lParam): posted ones arrive through
// Qt's event queue, sent ones are direct calls with a result. Adds timers by id, a
// control id, a process-wide title, and modal runs that end with a result.

#include <QEvent>
#include <QHash>
#include <QString>
#include <QWidget>

class QEventLoop;

#include <memory>

namespace quillet::window {

class TitleRegistration;

class MessageWindow : public QWidget {
    Q_OBJECT
public:
    explicit MessageWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~MessageWindow() override;

    // Queued delivery to any widget that is a MessageWindow; false when target is null.
    // A target that takes no messages gets nothing, and a warning says so.
    static bool Post(QObject* target, quint32 msg, quint64 wParam, qint64 lParam);
    // Direct delivery; 0 when target is null or takes no messages (warned as above).
    static qint64 Send(QObject* target, quint32 msg, quint64 wParam, qint64 lParam);

    // A window as a message parameter and back. A handle is a number given out once per
    // window (0 for none), never a pointer: once the window is destroyed its handle resolves
    // to nullptr, also when another window is built at the same address. FromHandle also
    // gives nullptr when the window is not a T.
    static qint64 Handle(const QObject* window);
    template <class T>
    static T* FromHandle(qint64 handle) { return dynamic_cast<T*>(ObjectFromHandle(handle)); }
    static QObject* ObjectFromHandle(qint64 handle);

    int controlId() const { return controlId_; }
    void setControlId(int id) { controlId_ = id; }

    // Makes the window findable by this title (WindowExists / PostToWindow / SendToWindow).
    void setFindableTitle(const QString& title);

    // Timer by id: starting an id that runs restarts it with the new period.
    void setTimer(int id, int periodMs);
    void killTimer(int id);
    bool timerActive(int id) const;

    // Mouse capture beyond a press (a press already keeps the pointer until its release).
    void setCapture() { grabMouse(); }
    void releaseCapture() { releaseMouse(); }
    bool hasCapture() const { return mouseGrabber() == this; }
    // Moves the window with the pointer, as a press on a caption would (borderless windows).
    bool startWindowMove();

    // Shows the window modally and returns the result given to endModal().
    int runModal();
    void endModal(int result);
    bool inModalRun() const { return modalLoop_ != nullptr; }
    // The result endModal() was last given (0 before).
    int modalResult() const { return modalResult_; }

    // Handles a message now (what Send does for this window).
    qint64 dispatch(quint32 msg, quint64 wParam, qint64 lParam) { return onMessage(msg, wParam, lParam); }
    // Runs the handler of a timer now (what its expiry does).
    void fireTimer(int id) { onTimer(id); }

protected:
    virtual qint64 onMessage(quint32 msg, quint64 wParam, qint64 lParam);
    virtual void onTimer(int id);

    bool event(QEvent* e) override;
    void timerEvent(QTimerEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    int controlId_ = 0;
    QHash<int, int> timers_;   // our id -> Qt timer id
    std::unique_ptr<TitleRegistration> title_;
    QEventLoop* modalLoop_ = nullptr;
    int modalResult_ = 0;
};

// The event that carries a posted message.
class MessageEvent : public QEvent {
public:
    static QEvent::Type EventType();
    MessageEvent(quint32 msg, quint64 wParam, qint64 lParam)
        : QEvent(EventType()), msg(msg), wParam(wParam), lParam(lParam) {}
    quint32 msg;
    quint64 wParam;
    qint64 lParam;
};

}  // namespace quillet::window

#pragma once
// The bus object of one titled window: Post and Send of the kWindowInterface interface.
// Who may call is the session bus's business: it admits only the processes of its own user.
// It may live on a thread other than the window's: both kinds of message are queued to the
// window in the order they came, and a Send is answered once its handler returned.

#include <QDBusContext>
#include <QObject>

#include <mutex>

namespace quillet::ipc {

class TitledWindow;

class WindowAdaptor : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.norvale.Quillet.Window")
public:
    explicit WindowAdaptor(TitledWindow* window);
    // The window is going (its thread): later calls get an error.
    void Detach();

public Q_SLOTS:
    void Post(uint msg, qulonglong wParam, qlonglong lParam);
    qlonglong Send(uint msg, qulonglong wParam, qlonglong lParam);

private:
    std::mutex lock_;
    TitledWindow* window_;
};

}  // namespace quillet::ipc

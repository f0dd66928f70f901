#pragma once
// The bus object of one titled window: Post and Send of the kWindowInterface interface.
// Who may call is the session bus's business: it admits only the processes of its own user.

#include <QDBusContext>
#include <QObject>

namespace quillet::ipc {

class TitledWindow;

class WindowAdaptor : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.norvale.Quillet.Window")
public:
    explicit WindowAdaptor(TitledWindow* window);

public Q_SLOTS:
    void Post(uint msg, qulonglong wParam, qlonglong lParam);
    qlonglong Send(uint msg, qulonglong wParam, qlonglong lParam);

private:
    TitledWindow* window_;
};

}  // namespace quillet::ipc

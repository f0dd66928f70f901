#pragma once
// Ends the event loop when the session bus goes away: the session that started the agent has
// ended (its bus with it), so the window is destroyed as at any end, giving the mouse and the
// desktop their values back where that still works. Without a bus at start nothing is watched.

#include <QObject>

namespace quillet::agent {

class QuitOnBusLoss : public QObject {
    Q_OBJECT
public:
    QuitOnBusLoss();

private Q_SLOTS:
    void onDisconnected();
};

}  // namespace quillet::agent

#pragma once
// Turns SIGTERM, SIGHUP and SIGINT into a normal end of the event loop, so the agent's window
// is destroyed properly (and tells the configurator) when the session ends.

#include <QObject>

class QSocketNotifier;

namespace quillet::agent {

class QuitOnSignal : public QObject {
    Q_OBJECT
public:
    QuitOnSignal();
    ~QuitOnSignal() override;

private:
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace quillet::agent

#pragma once
// Registers the agent's objects on the session bus beside its window object, reached through
// the agent's bus name:
//   /org/norvale/Quillet/Agent           org.norvale.Quillet.Agent           (AgentStatusObject)
//   /org/norvale/Quillet/SimulatedMouse  org.norvale.Quillet.SimulatedMouse  (simulated mouse only)

#include <QObject>

#include "agent/CMyWnd.h"

class QThread;

namespace quillet::agent {

class SimulatedMouseObject;
class AgentStatusObject;

class AgentBusObjects : public QObject {
    Q_OBJECT
public:
    explicit AgentBusObjects(CMyWnd* window);
    ~AgentBusObjects() override;

    // The window's thread (see AgentStatusObject).
    void Publish(const CMyWnd::Status& now);
    void CommandStarting();

private:
    QThread* statusThread_ = nullptr;
    AgentStatusObject* status_ = nullptr;
    QThread* simulatedThread_ = nullptr;
    SimulatedMouseObject* simulated_ = nullptr;
};

}  // namespace quillet::agent

#include "agent/AgentBusObjects.h"

#include "agent/AgentStatusObject.h"
#include "agent/CMyWnd.h"
#include "agent/SimulatedMouseObject.h"

#include <QDBusConnection>
#include <QThread>

namespace quillet::agent {

namespace {
const QString kAgentPath = QStringLiteral("/org/norvale/Quillet/Agent");
const QString kSimulatedPath = QStringLiteral("/org/norvale/Quillet/SimulatedMouse");
}  // namespace

AgentBusObjects::AgentBusObjects(CMyWnd* window) : QObject(window)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    statusThread_ = new QThread(this);
    statusThread_->setObjectName(QStringLiteral("status"));
    status_ = new AgentStatusObject(window);
    status_->moveToThread(statusThread_);
    statusThread_->start();
    bus.registerObject(kAgentPath, status_, QDBusConnection::ExportAllSlots);
    if (window->Simulated()) {
        simulatedThread_ = new QThread(this);
        simulatedThread_->setObjectName(QStringLiteral("simulated mouse"));
        simulated_ = new SimulatedMouseObject([window] { window->NoteDeviceChange(); }, window->Simulated());
        simulated_->moveToThread(simulatedThread_);
        simulatedThread_->start();
        bus.registerObject(kSimulatedPath, simulated_, QDBusConnection::ExportAllSlots);
    }
}

void AgentBusObjects::Publish(const CMyWnd::Status& now)
{
    if (status_)
        status_->Publish(now);
}

void AgentBusObjects::CommandStarting()
{
    if (status_)
        status_->CommandStarting();
}

AgentBusObjects::~AgentBusObjects()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterObject(kAgentPath);
    if (status_) {
        status_->WindowClosing();
        statusThread_->quit();
        statusThread_->wait();
        delete status_;
    }
    if (simulated_) {
        bus.unregisterObject(kSimulatedPath);
        simulatedThread_->quit();
        simulatedThread_->wait();
        delete simulated_;
    }
}

}  // namespace quillet::agent

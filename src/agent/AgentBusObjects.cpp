#include "agent/AgentBusObjects.h"

#include "agent/CMyWnd.h"
#include "platform/hid/SimulatedMouse.h"

#include <QDBusConnection>
#include <QMetaObject>
#include <QThread>

namespace quillet::agent {

namespace {
const QString kAgentPath = QStringLiteral("/org/norvale/Quillet/Agent");
const QString kSimulatedPath = QStringLiteral("/org/norvale/Quillet/SimulatedMouse");

QByteArray Bytes(const std::vector<uint8_t>& data)
{
    return QByteArray(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size()));
}
}  // namespace

AgentStatusObject::AgentStatusObject(CMyWnd* window) : QObject(window), window_(window) {}

bool AgentStatusObject::Status(int& activeProfile, int& dpiStage, bool& trayShown)
{
    const CMyWnd::Status status = window_->CurrentStatus();
    activeProfile = status.activeProfile;
    dpiStage = status.dpiStage;
    trayShown = status.trayShown;
    return status.devicePresent;
}

SimulatedMouseObject::SimulatedMouseObject(CMyWnd* window, std::shared_ptr<hid::SimulatedMouse> mouse)
    : window_(window), mouse_(std::move(mouse))
{
}

void SimulatedMouseObject::DeviceChanges()
{
    for (int i = 0; i < 4; ++i)
        QMetaObject::invokeMethod(
            window_, [w = window_] { w->WindowProc(CMyWnd::kWmDeviceChange, 0, 0); }, Qt::QueuedConnection);
}

void SimulatedMouseObject::Plug()
{
    mouse_->Plug();
    DeviceChanges();
}

void SimulatedMouseObject::Unplug()
{
    mouse_->Unplug();
    DeviceChanges();
}

int SimulatedMouseObject::PressDpiButton() { return mouse_->PressDpiButton(); }
void SimulatedMouseObject::RefuseNext(int count) { mouse_->RefuseNext(count); }
QByteArray SimulatedMouseObject::SettingsReport() { return Bytes(mouse_->SettingsReport()); }
QByteArray SimulatedMouseObject::ButtonReport() { return Bytes(mouse_->ButtonReport()); }
bool SimulatedMouseObject::IsPlugged() { return mouse_->IsPlugged(); }
int SimulatedMouseObject::PendingRefusals() { return mouse_->PendingRefusals(); }

AgentBusObjects::AgentBusObjects(CMyWnd* window) : QObject(window)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    bus.registerObject(kAgentPath, new AgentStatusObject(window), QDBusConnection::ExportAllSlots);
    if (window->Simulated()) {
        simulatedThread_ = new QThread(this);
        simulatedThread_->setObjectName(QStringLiteral("simulated mouse"));
        simulated_ = new SimulatedMouseObject(window, window->Simulated());
        simulated_->moveToThread(simulatedThread_);
        simulatedThread_->start();
        bus.registerObject(kSimulatedPath, simulated_, QDBusConnection::ExportAllSlots);
    }
}

AgentBusObjects::~AgentBusObjects()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterObject(kAgentPath);
    if (simulated_) {
        bus.unregisterObject(kSimulatedPath);
        simulatedThread_->quit();
        simulatedThread_->wait();
        delete simulated_;
    }
}

}  // namespace quillet::agent

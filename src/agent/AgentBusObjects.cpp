#include "agent/AgentBusObjects.h"

#include "agent/CMyWnd.h"
#include "platform/hid/SimulatedMouse.h"

#include <QDBusConnection>
#include <QMetaObject>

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

SimulatedMouseObject::SimulatedMouseObject(CMyWnd* window) : QObject(window), window_(window) {}

void SimulatedMouseObject::DeviceChanges()
{
    for (int i = 0; i < 4; ++i)
        QMetaObject::invokeMethod(
            window_, [w = window_] { w->WindowProc(CMyWnd::kWmDeviceChange, 0, 0); }, Qt::QueuedConnection);
}

void SimulatedMouseObject::Plug()
{
    window_->Simulated()->Plug();
    DeviceChanges();
}

void SimulatedMouseObject::Unplug()
{
    window_->Simulated()->Unplug();
    DeviceChanges();
}

int SimulatedMouseObject::PressDpiButton() { return window_->Simulated()->PressDpiButton(); }
void SimulatedMouseObject::RefuseNext(int count) { window_->Simulated()->RefuseNext(count); }
QByteArray SimulatedMouseObject::SettingsReport() { return Bytes(window_->Simulated()->SettingsReport()); }
QByteArray SimulatedMouseObject::ButtonReport() { return Bytes(window_->Simulated()->ButtonReport()); }
bool SimulatedMouseObject::IsPlugged() { return window_->Simulated()->IsPlugged(); }
int SimulatedMouseObject::PendingRefusals() { return window_->Simulated()->PendingRefusals(); }

AgentBusObjects::AgentBusObjects(CMyWnd* window) : QObject(window)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    bus.registerObject(kAgentPath, new AgentStatusObject(window), QDBusConnection::ExportAllSlots);
    if (window->Simulated()) {
        simulated_ = true;
        bus.registerObject(kSimulatedPath, new SimulatedMouseObject(window), QDBusConnection::ExportAllSlots);
    }
}

AgentBusObjects::~AgentBusObjects()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterObject(kAgentPath);
    if (simulated_)
        bus.unregisterObject(kSimulatedPath);
}

}  // namespace quillet::agent

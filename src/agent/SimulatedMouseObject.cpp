#include "agent/SimulatedMouseObject.h"

#include "device/sim/SimulatedMouse.h"


namespace quillet::agent {

namespace {
QByteArray Bytes(const std::vector<uint8_t>& data)
{
    return QByteArray(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size()));
}
}  // namespace

SimulatedMouseObject::SimulatedMouseObject(std::function<void()> deviceChange,
                                           std::shared_ptr<device::SimulatedMouse> mouse)
    : deviceChange_(std::move(deviceChange)), mouse_(std::move(mouse))
{
}

void SimulatedMouseObject::DeviceChanges()
{
    const int interfaces = 4;  // input, and one per feature report (3, 4, 6)
    for (int i = 0; i < interfaces; ++i)
        deviceChange_();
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
void SimulatedMouseObject::Hold(bool held) { mouse_->Hold(held); }
int SimulatedMouseObject::HeldRequests() { return mouse_->HeldRequests(); }

}  // namespace quillet::agent

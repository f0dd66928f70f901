#pragma once
// /org/norvale/Quillet/SimulatedMouse, interface org.norvale.Quillet.SimulatedMouse: drives the
// simulated mouse from outside. Lives on a thread of its own: the mouse can be unplugged or
// pressed while the agent's window thread is busy with a command, as a real one can.

#include <QByteArray>
#include <QObject>

#include <functional>
#include <memory>

namespace quillet::device { class SimulatedMouse; }

namespace quillet::agent {

class SimulatedMouseObject : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.norvale.Quillet.SimulatedMouse")
public:
    // deviceChange: reports one device change (any thread), through the agent's device monitor.
    SimulatedMouseObject(std::function<void()> deviceChange, std::shared_ptr<device::SimulatedMouse> mouse);

public Q_SLOTS:
    void Plug();
    void Unplug();
    int PressDpiButton();
    void RefuseNext(int count);
    QByteArray SettingsReport();
    QByteArray ButtonReport();
    bool IsPlugged();
    int PendingRefusals();
    // Holds the mouse's answers (a mouse that does not answer) until let go.
    void Hold(bool held);
    int HeldRequests();

private:
    // A plug or unplug makes one device change per interface, as the real mouse does; the
    // monitor merges them as it merges the real ones.
    void DeviceChanges();
    std::function<void()> deviceChange_;
    std::shared_ptr<device::SimulatedMouse> mouse_;
};

}  // namespace quillet::agent

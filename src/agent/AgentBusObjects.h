#pragma once
// The agent's objects on the session bus beside its window object, reached through the
// agent's bus name:
//   /org/norvale/Quillet/Agent           org.norvale.Quillet.Agent           Status
//   /org/norvale/Quillet/SimulatedMouse  org.norvale.Quillet.SimulatedMouse  (simulated mouse only)

#include <QByteArray>
#include <QObject>

#include <memory>

class QThread;
namespace quillet::hid { class SimulatedMouse; }

namespace quillet::agent {

class CMyWnd;

class AgentStatusObject : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.norvale.Quillet.Agent")
public:
    explicit AgentStatusObject(CMyWnd* window);

public Q_SLOTS:
    // Whether a mouse is attached; the active profile number, its current DPI stage (from 0)
    // and whether the tray icon is shown.
    bool Status(int& activeProfile, int& dpiStage, bool& trayShown);

private:
    CMyWnd* window_;
};

// Lives on a thread of its own: the mouse can be unplugged or pressed while the agent's window
// thread is busy with a command, as a real one can.
class SimulatedMouseObject : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.norvale.Quillet.SimulatedMouse")
public:
    SimulatedMouseObject(CMyWnd* window, std::shared_ptr<hid::SimulatedMouse> mouse);

public Q_SLOTS:
    void Plug();
    void Unplug();
    int PressDpiButton();
    void RefuseNext(int count);
    QByteArray SettingsReport();
    QByteArray ButtonReport();
    bool IsPlugged();
    int PendingRefusals();

private:
    // A plug or unplug makes one device change per interface, as the real mouse does.
    void DeviceChanges();
    CMyWnd* window_;  // only posted to
    std::shared_ptr<hid::SimulatedMouse> mouse_;
};

class AgentBusObjects : public QObject {
    Q_OBJECT
public:
    explicit AgentBusObjects(CMyWnd* window);
    ~AgentBusObjects() override;

private:
    QThread* simulatedThread_ = nullptr;
    SimulatedMouseObject* simulated_ = nullptr;
};

}  // namespace quillet::agent

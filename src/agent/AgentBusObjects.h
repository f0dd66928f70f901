#pragma once
// The agent's objects on the session bus beside its window object, reached through the
// agent's bus name:
//   /org/norvale/Quillet/Agent           org.norvale.Quillet.Agent           Status
//   /org/norvale/Quillet/SimulatedMouse  org.norvale.Quillet.SimulatedMouse  (simulated mouse only)

#include <QByteArray>
#include <QObject>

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

class SimulatedMouseObject : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.norvale.Quillet.SimulatedMouse")
public:
    explicit SimulatedMouseObject(CMyWnd* window);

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
    CMyWnd* window_;
};

class AgentBusObjects : public QObject {
    Q_OBJECT
public:
    explicit AgentBusObjects(CMyWnd* window);
    ~AgentBusObjects() override;

private:
    bool simulated_ = false;
};

}  // namespace quillet::agent

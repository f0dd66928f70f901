#pragma once
// The agent's main window, in name only: a bus object carries its title and messages. It
// routes every message to its parts and owns them: the device session, the profile on the
// mouse, the tray presence, the pointer settings and the following of the front window. All
// of it runs on the program's one window thread, device commands included; the link's reader
// only posts to it. What other programs call on the bus (the window's Post and Send, the tray
// item and menu, the front-window callbacks, status) is served on other threads, which queue
// their requests here and never wait for this thread.

#include "agent/DeviceSession.h"
#include "agent/PointerSync.h"
#include "agent/ProfileOnMouse.h"
#include "agent/TrayPresence.h"
#include "device/BackendSelection.h"
#include "device/Clock.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace quillet::ipc {
class BusThread;
class TitledWindow;
}  // namespace quillet::ipc
namespace quillet::platform {
class DeviceMonitor;
class SessionWatcher;
class TrayIcon;
}  // namespace quillet::platform

namespace quillet::agent {

class AgentBusObjects;
class FrontFollowing;
class OsdNotice;

class CMyWnd : public QObject {
    Q_OBJECT
public:
    static constexpr int kCommandStartConfigurator = 6001;
    static constexpr int kCommandHideIcon = 6002;
    static constexpr quint32 kWmDeviceChange = 0x0219;
    static constexpr quint32 kWmSessionChange = 0x02B1;

    using Outcome = DeviceSession::Outcome;

    explicit CMyWnd(device::BackendSelection device);
    ~CMyWnd() override;

    // Window creation: bus name, paths, link, notifications, load, read-back, pointer settings.
    void Create();
    // Window destruction: tells the configurator and the on-screen display, stops notifications.
    void Destroy();

    // The window procedure: every message of the agent's window.
    qint64 WindowProc(quint32 msg, quint64 wParam, qint64 lParam);
    // How messages reach it (from the bus, the reader, ourselves).
    qint64 Dispatch(quint32 msg, quint64 wParam, qint64 lParam);

    // What `quilletctl status` shows.
    struct Status {
        bool devicePresent = false;
        bool accessDenied = false;  // the mouse is there, but this user may not open it
        int activeProfile = 0;
        int dpiStage = 0;
        bool trayShown = false;
        Outcome lastApply = Outcome::None;
        Outcome lastReset = Outcome::None;
        std::string frontProgram;     // executable (else window class) of the front window; empty: unknown
        bool programProfile = false;  // a program's profile is on the mouse for the time being
        std::string programNotSwitched;  // why the front program's profile was not switched to; empty: it was
        std::string frontSource;      // "x11", "sway", "kwin" or "none"
        platform::PointerOutcome pointer;  // what became of the pointer settings
    };
    Status CurrentStatus() const;  // the window's thread only
    // For other threads: how long a device command has held the window's thread (-1: none).
    // Until the window is created (its first read-back included) nobody gets an answer early.
    int64_t DeviceCommandRunningMs() const { return created_.load() ? session_.CommandRunningMs() : -1; }
    const std::shared_ptr<device::SimulatedMouse>& Simulated() const { return session_.Simulated(); }
    // A device change seen outside the device monitor (the simulated mouse); any thread.
    void NoteDeviceChange();

private:
    // Handlers.
    qint64 OnApplyProfile();
    qint64 OnDpiStageChanged(quint64 stage);
    qint64 OnResetDevice();
    qint64 OnTrayNotify(quint64 iconId, qint64 mouseMessage);
    void OnCommand(int command);
    void OnDeviceChange();
    void OnSessionChange(int kind);

    bool ReadAttachedMouse();
    // The mouse is there (at start, after a plug, after an unlock).
    void OnMouseAttached();
    // The mouse has gone, or could not be read after a change.
    void OnMouseGone(bool hideTray);
    void StartFollowingPrograms();
    // A program's profile in front is on the mouse now: the desktop and the notice follow.
    bool SendProgramProfile(int slot);
    void ShowTrayMenu();
    // The menu's texts, from the settings file as it is now. Any thread: the menu is served
    // on the bus thread, which must not touch the window's settings image.
    std::pair<QString, QString> TrayMenuTexts() const;
    void StartConfigurator();
    void PostToSelf(quint32 msg, quint64 wParam, qint64 lParam);
    // Hands the state as it is now to the status object.
    void PublishStatus();

    Outcome lastApply_ = Outcome::None;
    Outcome lastReset_ = Outcome::None;
    ProfileOnMouse profile_;
    TrayPresence tray_;
    PointerSync pointer_;

    std::unique_ptr<ipc::BusThread> busThread_;  // outlives the objects it serves
    std::string settingsPath_;                    // set before the bus thread reads it
    std::atomic<int> menuLanguage_{0};            // for a settings file that cannot be read
    ipc::TitledWindow* window_ = nullptr;  // child QObject
    platform::DeviceMonitor* deviceMonitor_ = nullptr;
    platform::SessionWatcher* sessionWatcher_ = nullptr;
    platform::TrayIcon* trayIcon_ = nullptr;
    AgentBusObjects* busObjects_ = nullptr;
    OsdNotice* notice_ = nullptr;
    FrontFollowing* following_ = nullptr;  // child QObject

    // Declared last: destroyed first, so the reader has stopped before anything it posts to goes.
    device::SteadyClock clock_;
    DeviceSession session_;
    std::atomic<bool> created_{false};
    int dispatching_ = 0;  // depth of Dispatch calls

};

}  // namespace quillet::agent

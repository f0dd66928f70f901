#pragma once
// The agent's hidden window. It owns all of the agent's state and does all of its work in its
// message handlers, on the program's one window thread; HidLink's reader only posts to it.

#include "device/Clock.h"
#include "device/DeviceCommands.h"
#include "device/HidLink.h"
#include "device/BackendSelection.h"
#include "desktop/pointer/DesktopPointer.h"
#include "profile/ProgramRules.h"
#include "profile/StoreImage.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>
#include <string>
#include <utility>

namespace quillet::ipc { class TitledWindow; }
namespace quillet::platform {
class DeviceMonitor;
class FrontWindowSource;
struct FrontWindowInfo;
class SessionWatcher;
class TrayIcon;
}

namespace quillet::agent {

class AgentBusObjects;
class OsdNotice;
class ProgramFollower;

class CMyWnd : public QObject {
    Q_OBJECT
public:
    static constexpr int kCommandStartConfigurator = 6001;
    static constexpr int kCommandHideIcon = 6002;
    static constexpr quint32 kWmDeviceChange = 0x0219;
    static constexpr quint32 kWmSessionChange = 0x02B1;

    explicit CMyWnd(hid::BackendSelection device);
    ~CMyWnd() override;

    // Window creation: bus name, paths, link, notifications, load, read-back, pointer settings.
    void Create();
    // Window destruction: tells the configurator and the on-screen display, stops notifications.
    void Destroy();

    // The window procedure: every message of the agent's window.
    qint64 WindowProc(quint32 msg, quint64 wParam, qint64 lParam);

    // How the last apply or reset ended. The configurator's answer is 0 whatever happened;
    // this is kept for those who need to know (quilletctl).
    enum class Outcome { None, Done, NoMouse, Refused, Unreadable };
    static const char* OutcomeName(Outcome outcome);

    // What `quilletctl status` shows.
    struct Status {
        bool devicePresent = false;
        int activeProfile = 0;
        int dpiStage = 0;
        bool trayShown = false;
        Outcome lastApply = Outcome::None;
        Outcome lastReset = Outcome::None;
        std::string frontProgram;     // executable (else window class) of the front window; empty: unknown
        bool programProfile = false;  // a program's profile is on the mouse for the time being
        std::string frontSource;      // "x11", "sway", "kwin" or "none"
    };
    Status CurrentStatus() const;
    const std::shared_ptr<hid::SimulatedMouse>& Simulated() const { return device_.simulated; }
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

    bool Load();
    bool ReadDeviceSettings();
    // ReadDeviceSettings, true only when the mouse is attached now.
    bool ReadAttachedMouse();
    // The mouse is there (at start, after a plug, after an unlock).
    void OnMouseAttached();
    void WriteDeviceFlag(bool present);
    // Only while the mouse is attached; the desktop's own values come back when it goes.
    void ApplyWindowsPointerSettings(platform::MouseArrival arrival);
    void RestoreDesktopPointer();
    void AddTrayIcon();
    void RemoveTrayIcon();
    void ShowTrayMenu();
    // The menu's texts; when it opens, from freshly loaded settings.
    std::pair<QString, QString> TrayMenuTexts(bool opening);
    void StartConfigurator();
    int ActiveNumber() const;
    // The slot whose profile the mouse has: a program's for the time being, else the active one.
    int EffectiveNumber() const;
    void StartFollowingPrograms();
    void OnFrontChanged(const platform::FrontWindowInfo& window);
    void SettleFront();
    int ProgramSlotFor(const FrontWindow& window) const;
    // Sends a slot's profile as an apply does, without making it the active one.
    bool SendProgramProfile(int slot);
    // Remembers across runs which program's profile the mouse holds (none for the active one),
    // so that a start after a crash reads the mouse back into the right slot.
    void NoteProfileOnMouse();
    int RecordedProgramSlot() const;
    // After a send the mouse did not take: back to the profile the record says it holds.
    void KeepRecordedProgramSlot();
    // Sends the active profile in place of a program's one (at exit and at start).
    void GiveBackActiveProfile();
    bool MousePresent() const;
    Outcome OutcomeOf(bool done) const;
    void PostToSelf(quint32 msg, quint64 wParam, qint64 lParam);

    hid::BackendSelection device_;
    std::string recoilStorePath_;
    std::string settingsPath_;
    StoreImage loaded_;
    StoreImage copy_;
    ProfileSettings active_;
    bool sessionLocked_ = false;
    bool trayShown_ = false;
    Outcome lastApply_ = Outcome::None;
    Outcome lastReset_ = Outcome::None;
    bool programLeftByEarlierRun_ = false;  // programSlot_ came from the record, the active profile is owed
    int programSlot_ = -1;  // the program's profile on the mouse, -1 while it is the active one

    ipc::TitledWindow* window_ = nullptr;  // child QObject
    platform::DeviceMonitor* deviceMonitor_ = nullptr;
    platform::SessionWatcher* sessionWatcher_ = nullptr;
    platform::TrayIcon* tray_ = nullptr;
    AgentBusObjects* busObjects_ = nullptr;
    OsdNotice* notice_ = nullptr;
    QString frontSourceName_ = QStringLiteral("none");
    platform::FrontWindowSource* frontSource_ = nullptr;  // child QObject
    QTimer settleTimer_;
    std::unique_ptr<ProgramFollower> follower_;

    // Declared last: destroyed first, so the reader has stopped before anything it posts to goes.
    device::SteadyClock clock_;
    std::unique_ptr<device::HidLink> link_;
    std::unique_ptr<device::DeviceCommands> commands_;
};

}  // namespace quillet::agent

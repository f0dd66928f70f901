#include "agent/CMyWnd.h"

#include "agent/AgentBusObjects.h"
#include "agent/AgentTrace.h"
#include "desktop/notice/OsdNotice.h"
#include "agent/ProgramFollower.h"
#include "desktop/focus/FrontWindowSource.h"
#include "platform/deviceio/devnotify/DeviceMonitor.h"
#include "device/BackendSelection.h"
#include "platform/window/ipc/TitledWindow.h"
#include "platform/window/ipc/WindowMessages.h"
#include "platform/os/locale/DesktopLanguage.h"
#include "platform/os/paths/Paths.h"
#include "desktop/pointer/DesktopPointer.h"
#include "desktop/pointer/PointerValues.h"
#include "desktop/session/SessionWatcher.h"
#include "desktop/tray/TrayIcon.h"
#include "profile/ProfileStore.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace quillet::agent {

CMyWnd::CMyWnd(hid::BackendSelection device) : device_(std::move(device))
{
    link_ = std::make_unique<device::HidLink>(device_.backend);
    commands_ = std::make_unique<device::DeviceCommands>(*link_, clock_);
    link_->SetTrace(Trace);
    commands_->SetDiagnostics(Trace);
}

CMyWnd::~CMyWnd()
{
    // The reader posts to the window: stop it before the window goes.
    commands_.reset();
    link_.reset();
}

void CMyWnd::Create()
{
    window_ = new ipc::TitledWindow(QString::fromLatin1(ipc::kAgentTitle),
                                    [this](quint32 msg, quint64 w, qint64 l) { return WindowProc(msg, w, l); },
                                    this);
    if (!window_->onBus())
        Trace("window not reachable on the session bus");

    if (paths::EnsureStoreFolder()) {
        recoilStorePath_ = paths::RecoilStorePath();
        settingsPath_ = paths::SettingsFilePath();
    }

    link_->SetAlternativeIds(0x1B80, 0xB412);
    link_->StartLink([this](uint32_t msg, uintptr_t w, intptr_t l) { PostToSelf(msg, w, l); });
    const std::string hidrawRoot = hid::HidrawRoot();
    deviceMonitor_ = hidrawRoot.empty()
                         ? new platform::DeviceMonitor(platform::DeviceMonitor::kSettleMs, this)
                         : new platform::DeviceMonitor(QString::fromStdString(hidrawRoot + "/dev"),
                                                       platform::DeviceMonitor::kSettleMs, this);
    connect(deviceMonitor_, &platform::DeviceMonitor::deviceChanged, this,
            [this] { PostToSelf(kWmDeviceChange, 0, 0); });
    Trace("device notifications: " + deviceMonitor_->sources().toStdString());

    sessionWatcher_ = new platform::SessionWatcher(this);
    connect(sessionWatcher_, &platform::SessionWatcher::sessionChanged, this,
            [this](int kind) { PostToSelf(kWmSessionChange, static_cast<quint64>(kind), 0); });

    Load();

    tray_ = new platform::TrayIcon(QStringLiteral("Norvale Quillet"), kCommandStartConfigurator, kCommandHideIcon,
                                   [this](bool opening) { return TrayMenuTexts(opening); },
                                   QString::fromStdString(paths::ProgramFolder()) + QStringLiteral("/hid-tray"), this);
    connect(tray_, &platform::TrayIcon::mouseMessage, this,
            [this](quint32 message) { PostToSelf(ipc::MsgTrayNotify, 128, message); });
    connect(tray_, &platform::TrayIcon::commandChosen, this,
            [this](int command) { PostToSelf(ipc::WmCommand, static_cast<quint64>(command), 0); });

    busObjects_ = new AgentBusObjects(this);
    notice_ = new OsdNotice(this);

    // A run that ended without giving the active profile back (a crash, a kill) left a
    // program's profile on the mouse: read it back into that program's slot, not the active one.
    programSlot_ = RecordedProgramSlot();
    active_ = loaded_.profiles[static_cast<std::size_t>(EffectiveNumber())];
    programLeftByEarlierRun_ = programSlot_ >= 0;
    if (ReadAttachedMouse()) {
        OnMouseAttached();
    } else {
        WriteDeviceFlag(false);
        std::fprintf(stderr, "hid: no Norvale Quillet mouse found; 'quilletctl doctor' tells why\n");
        // The pointer settings belong to the mouse: without it the desktop keeps its own (also
        // when an agent before us ended without giving them back).
        RestoreDesktopPointer();
    }
    StartFollowingPrograms();
    Trace("OnCreate over");
}

void CMyWnd::Destroy()
{
    if (!window_)
        return;
    const QString configurator = QString::fromLatin1(ipc::kConfiguratorTitle);
    const QString osd = QString::fromLatin1(ipc::kOsdTitle);
    if (ipc::WindowExists(configurator))
        ipc::PostToWindow(configurator, ipc::WmCommand, ipc::AgentExiting, 0);
    if (ipc::WindowExists(osd)) {
        ipc::PostToWindow(osd, ipc::WmDestroy, 0, 0);
        ipc::PostToWindow(osd, ipc::WmClose, 0, 0);
    }
    delete sessionWatcher_;
    sessionWatcher_ = nullptr;
    delete frontSource_;
    frontSource_ = nullptr;
    settleTimer_.stop();
    // The mouse keeps its profile after we end: the user's, not the program's in front.
    if (programSlot_ >= 0 && MousePresent())
        GiveBackActiveProfile();
    RestoreDesktopPointer();
    // The posts must leave before the process does.
    ipc::FlushPosts();
    RemoveTrayIcon();
    delete busObjects_;
    busObjects_ = nullptr;
    delete window_;
    window_ = nullptr;
}

void CMyWnd::NoteDeviceChange()
{
    deviceMonitor_->noteChange();
}

void CMyWnd::PostToSelf(quint32 msg, quint64 wParam, qint64 lParam)
{
    // Thread-safe: the reader thread posts through here too.
    QMetaObject::invokeMethod(this, [this, msg, wParam, lParam] { WindowProc(msg, wParam, lParam); },
                              Qt::QueuedConnection);
}

int CMyWnd::ActiveNumber() const
{
    return std::clamp(copy_.global.active, 0, kProfileSlots - 1);
}

int CMyWnd::EffectiveNumber() const
{
    return programSlot_ >= 0 ? programSlot_ : ActiveNumber();
}

bool CMyWnd::Load()
{
    if (!settingsPath_.empty() && !LoadStore(settingsPath_, loaded_, language::DesktopLanguageId())) {
        Trace(std::string("settings file unreadable: ") + std::strerror(errno));
        return false;  // the images keep what they held
    }
    copy_ = loaded_;
    active_ = loaded_.profiles[static_cast<std::size_t>(EffectiveNumber())];
    return true;
}

bool CMyWnd::ReadDeviceSettings()
{
    device::ReadBackTarget target;
    target.activeCopy = &active_;
    // The mouse holds the profile last sent to it: a program's one reads back into its own slot.
    target.loaded = &loaded_.profiles[static_cast<std::size_t>(EffectiveNumber())];
    target.settingsPath = settingsPath_;
    target.activeSection = EffectiveNumber();
    target.recoilStorePath = recoilStorePath_;
    target.notifyReload = [] {
        ipc::PostToWindow(QString::fromLatin1(ipc::kConfiguratorTitle), ipc::MsgReloadSettings, 0, 0);
    };
    return commands_->ReadDeviceSettings(target);
}

bool CMyWnd::ReadAttachedMouse()
{
    // A read-back within the quiet second after the last one is skipped and counts as done:
    // whether the mouse is there is then asked of the device list, so that an unplug right
    // after a plug still ends with the desktop's own pointer settings and no icon.
    return ReadDeviceSettings() && MousePresent();
}

void CMyWnd::OnMouseAttached()
{
    WriteDeviceFlag(true);
    if (copy_.global.trayIconShown == 1)
        AddTrayIcon();
    // What an earlier run left on the mouse is read back by now; the user's profile goes on it.
    if (programLeftByEarlierRun_ && programSlot_ >= 0)
        GiveBackActiveProfile();
    programLeftByEarlierRun_ = false;
    ApplyWindowsPointerSettings(platform::MouseArrival::JustPlugged);
}

void CMyWnd::WriteDeviceFlag(bool present)
{
    if (!settingsPath_.empty())
        quillet::WriteDeviceFlag(settingsPath_, present);
}

void CMyWnd::ApplyWindowsPointerSettings(platform::MouseArrival arrival)
{
    const platform::PointerValues values = platform::DerivePointerValues(
        active_.doubleClickSpeed, active_.mouseSpeed, active_.mouseEnhance, active_.scrollSpeed, active_.scrollPage);
    const std::string record = settingsPath_.empty() ? std::string() : platform::PointerRecordPath();
    platform::ApplyPointerValues(values, record, arrival);
    Trace("RefreshDoubleClickSpeed");
    Trace("RefreshMouseMoveSpeed");
    Trace("RefreshScrollLine");
}

void CMyWnd::RestoreDesktopPointer()
{
    if (!settingsPath_.empty() && !platform::RestoreDesktopPointer(platform::PointerRecordPath()))
        Trace("the desktop's own pointer settings could not be put back yet");
}

void CMyWnd::AddTrayIcon()
{
    if (trayShown_)
        return;
    if (tray_)
        tray_->show();
    trayShown_ = true;  // also when the desktop has no tray: the flag follows the calls
}

void CMyWnd::RemoveTrayIcon()
{
    if (!trayShown_)
        return;
    if (tray_)
        tray_->hide();
    trayShown_ = false;
}

bool CMyWnd::MousePresent() const
{
    for (const hid::InterfaceInfo& info : device_.backend->Enumerate()) {
        const bool vendor = info.vendorId == device::kVendorId || info.vendorId == 0x1B80;
        const bool product = info.productId == device::kProductId || info.productId == 0xB412;
        if (vendor && product)
            return true;
    }
    return false;
}

CMyWnd::Outcome CMyWnd::OutcomeOf(bool done) const
{
    if (done)
        return Outcome::Done;
    return MousePresent() ? Outcome::Refused : Outcome::NoMouse;
}

const char* CMyWnd::OutcomeName(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Done:
        return "ok";
    case Outcome::NoMouse:
        return "no-mouse";
    case Outcome::Refused:
        return "refused";
    case Outcome::Unreadable:
        return "unreadable-settings";
    case Outcome::None:
        break;
    }
    return "none";
}

CMyWnd::Status CMyWnd::CurrentStatus() const
{
    Status status;
    status.devicePresent = MousePresent();
    status.activeProfile = EffectiveNumber();
    status.dpiStage = active_.dpiCurrent;
    status.trayShown = trayShown_;
    status.lastApply = lastApply_;
    status.lastReset = lastReset_;
    if (follower_) {
        const FrontWindow& front = follower_->Front();
        status.frontProgram = !front.executable.empty() ? front.executable
                              : !front.windowClass.empty() ? front.windowClass
                                                           : front.instance;
        status.programProfile = follower_->InForce() >= 0;
    }
    status.frontSource = frontSourceName_.toStdString();
    return status;
}

}  // namespace quillet::agent

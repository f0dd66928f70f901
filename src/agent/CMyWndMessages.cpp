// The message table of the agent's window and its handlers.
#include "agent/AgentTrace.h"
#include "agent/CMyWnd.h"
#include "desktop/notice/OsdNotice.h"
#include "agent/ProgramFollower.h"
#include "agent/TrayTexts.h"
#include "platform/window/ipc/TitledWindow.h"
#include "platform/window/ipc/WindowMessages.h"
#include "platform/os/paths/Paths.h"
#include "desktop/session/SessionWatcher.h"
#include "desktop/tray/TrayIcon.h"
#include "profile/ProfileStore.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

namespace quillet::agent {

namespace {
// Console connect/disconnect of the session-change notification.
constexpr int kConsoleConnect = 1;
constexpr int kConsoleDisconnect = 2;
}  // namespace

qint64 CMyWnd::WindowProc(quint32 msg, quint64 wParam, qint64 lParam)
{
    switch (msg) {
    case ipc::MsgApplyProfile:
        return OnApplyProfile();
    case ipc::MsgDpiStageChanged:
        return OnDpiStageChanged(wParam);
    case ipc::MsgResetDevice:
        return OnResetDevice();
    case ipc::MsgTrayNotify:
        return OnTrayNotify(wParam, lParam);
    case ipc::WmCommand:
        OnCommand(static_cast<int>(wParam & 0xFFFF));
        return 0;
    case kWmDeviceChange:
        OnDeviceChange();
        return 1;
    case kWmSessionChange:
        OnSessionChange(static_cast<int>(wParam));
        return 0;
    case ipc::WmClose:
        // What closing a main window does: the program ends (and the window is destroyed).
        QCoreApplication::quit();
        return 0;
    default:
        return 0;
    }
}

qint64 CMyWnd::OnApplyProfile()
{
    // An apply wins over a program's profile: the active one goes to the mouse.
    programSlot_ = -1;
    // Nothing reaches the mouse from a file that could not be read: not even the defaults.
    if (!Load()) {
        KeepRecordedProgramSlot();
        lastApply_ = Outcome::Unreadable;
        return 0;
    }
    // The mouse first: the desktop's tools may take a while to answer.
    const bool applied = commands_->ApplyProfileToDevice(active_);
    if (MousePresent())
        ApplyWindowsPointerSettings(platform::MouseArrival::Settled);
    lastApply_ = OutcomeOf(applied);
    if (applied)
        NoteProfileOnMouse();
    else
        KeepRecordedProgramSlot();
    if (follower_)
        follower_->Overridden(applied ? ActiveNumber() : -1);
    if (applied)
        notice_->ShowIfEnabled(settingsPath_, OsdNotice::Event::ProfileApplied, active_, ActiveNumber());
    if (applied) {
        if (copy_.global.trayIconShown == 1)
            AddTrayIcon();
        else
            RemoveTrayIcon();
    } else if (copy_.global.trayIconShown == 0) {
        RemoveTrayIcon();
    }
    return 0;
}

qint64 CMyWnd::OnDpiStageChanged(quint64 stage)
{
    const int value = static_cast<int>(stage) - 1;
    active_.dpiCurrent = value;
    const int profile = EffectiveNumber();
    if (!settingsPath_.empty())
        WriteCurrentDpiStage(settingsPath_, profile, value);
    ipc::PostToWindow(QString::fromLatin1(ipc::kConfiguratorTitle), ipc::MsgShowDpiStage,
                      static_cast<quint64>(profile), value);
    notice_->ShowIfEnabled(settingsPath_, OsdNotice::Event::StageChanged, active_, profile);
    return 1;
}

qint64 CMyWnd::OnResetDevice()
{
    lastReset_ = OutcomeOf(commands_->ResetDevice());
    // The mouse has its factory settings now, whatever profile a program had brought.
    programSlot_ = -1;
    if (lastReset_ == Outcome::Done)
        NoteProfileOnMouse();
    else
        KeepRecordedProgramSlot();
    active_ = loaded_.profiles[static_cast<std::size_t>(EffectiveNumber())];
    if (follower_)
        follower_->Overridden(-1);
    return 0;
}

qint64 CMyWnd::OnTrayNotify(quint64, qint64 mouseMessage)
{
    if (mouseMessage == ipc::WmLButtonDblClk)
        StartConfigurator();
    else if (mouseMessage == ipc::WmRButtonDown)
        ShowTrayMenu();
    return 0;
}

void CMyWnd::OnCommand(int command)
{
    if (command == kCommandStartConfigurator)
        StartConfigurator();
    else if (command == kCommandHideIcon)
        RemoveTrayIcon();
}

void CMyWnd::OnDeviceChange()
{
    if (sessionLocked_)
        return;
    if (ReadAttachedMouse()) {
        OnMouseAttached();
    } else {
        ipc::PostToWindow(QString::fromLatin1(ipc::kConfiguratorTitle), ipc::MsgDeviceState, ipc::DeviceRemoved, 0);
        RemoveTrayIcon();
        RestoreDesktopPointer();
    }
}

void CMyWnd::OnSessionChange(int kind)
{
    if (kind == kConsoleDisconnect || kind == platform::SessionWatcher::kSessionLock) {
        RemoveTrayIcon();
        sessionLocked_ = true;
        WriteDeviceFlag(false);
    } else if (kind == kConsoleConnect || kind == platform::SessionWatcher::kSessionUnlock) {
        sessionLocked_ = false;
        if (ReadAttachedMouse()) {
            OnMouseAttached();
        } else {
            ipc::PostToWindow(QString::fromLatin1(ipc::kConfiguratorTitle), ipc::MsgDeviceState,
                              ipc::DeviceRemoved, 0);
            RestoreDesktopPointer();
        }
    }
}

void CMyWnd::ShowTrayMenu()
{
    if (tray_)
        tray_->popupMenu();
    PostToSelf(ipc::WmNull, 0, 0);
}

std::pair<QString, QString> CMyWnd::TrayMenuTexts(bool opening)
{
    if (opening)
        Load();
    const auto [first, second] = agent::TrayMenuTexts(paths::ProgramFolder(), copy_.global.language);
    return {QString::fromStdString(first), QString::fromStdString(second)};
}

void CMyWnd::StartConfigurator()
{
    // A running configurator, perhaps minimised without a taskbar entry, comes to the front.
    if (ipc::PostToWindow(QString::fromLatin1(ipc::kConfiguratorTitle), ipc::MsgActivateConfigurator, 0, 0))
        return;
    // Our own folder, never a search path, and no shell between us and the program.
    const QString program = QString::fromStdString(paths::ProgramFolder()) + QStringLiteral("/Gaming");
    const QFileInfo info(program);
    if (!info.isFile() || !info.isExecutable())
        return;
    QProcess::startDetached(program, {});
}

}  // namespace quillet::agent

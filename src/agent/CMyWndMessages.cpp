// The message table of the agent's window and its handlers.
#include "agent/AgentTrace.h"
#include "agent/CMyWnd.h"
#include "agent/FrontFollowing.h"
#include "agent/TrayTexts.h"
#include "desktop/notice/OsdNotice.h"
#include "desktop/session/SessionWatcher.h"
#include "device/HidLink.h"
#include "platform/os/ini/IniFile.h"
#include "platform/os/paths/Paths.h"
#include "platform/window/ipc/TitledWindow.h"
#include "platform/window/ipc/WindowMessages.h"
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
    case device::kMsgDpiStageChanged:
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
    // Nothing reaches the mouse from a file that could not be read: not even the defaults.
    if (!profile_.LoadForApply()) {
        lastApply_ = Outcome::Unreadable;
        return 0;
    }
    // The mouse first: the desktop's tools may take a while to answer.
    const bool applied = profile_.SendOnMouse();
    if (session_.MousePresent())
        pointer_.Apply(profile_.OnMouse(), platform::MouseArrival::Settled);
    lastApply_ = session_.OutcomeOf(applied);
    profile_.AfterSend(applied);
    if (following_)
        following_->Overridden(applied ? profile_.ActiveNumber() : -1);
    if (applied)
        notice_->ShowIfEnabled(profile_.SettingsPath(), OsdNotice::Event::ProfileApplied, profile_.OnMouse(),
                               profile_.ActiveNumber());
    tray_.ApplyEnded(applied, profile_.Global().trayIconShown);
    return 0;
}

qint64 CMyWnd::OnDpiStageChanged(quint64 stage)
{
    // The mouse has seven stages; anything else is not a stage report of ours and must not
    // reach the stored profile or the notice.
    if (stage < 1 || stage > static_cast<quint64>(kStageCount)) {
        Trace("DPI stage " + std::to_string(stage) + " is outside 1.." + std::to_string(kStageCount) + ": ignored");
        return 0;
    }
    const int value = static_cast<int>(stage) - 1;
    const int profile = profile_.NoteDpiStage(value);
    ipc::PostToWindow(QString::fromLatin1(ipc::kConfiguratorTitle), ipc::MsgShowDpiStage,
                      static_cast<quint64>(profile), value);
    notice_->ShowIfEnabled(profile_.SettingsPath(), OsdNotice::Event::StageChanged, profile_.OnMouse(), profile);
    return 1;
}

qint64 CMyWnd::OnResetDevice()
{
    const bool done = session_.Reset();
    lastReset_ = session_.OutcomeOf(done);
    profile_.AfterReset(done);
    // The mouse holds its factory configuration now: read it back, so the file and the status
    // show what it holds rather than the profile last loaded.
    if (done) ReadAttachedMouse();
    if (following_)
        following_->Overridden(-1);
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
        tray_.Hide();
}

void CMyWnd::OnDeviceChange()
{
    if (session_.Locked())
        return;
    if (ReadAttachedMouse())
        OnMouseAttached();
    else
        OnMouseGone(true);
}

void CMyWnd::OnSessionChange(int kind)
{
    if (kind == kConsoleDisconnect || kind == platform::SessionWatcher::kSessionLock) {
        tray_.Hide();
        session_.SetLocked(true);
        profile_.WriteDeviceFlag(false);
    } else if (kind == kConsoleConnect || kind == platform::SessionWatcher::kSessionUnlock) {
        session_.SetLocked(false);
        // A failed read-back after an unlock leaves the tray icon alone.
        if (ReadAttachedMouse())
            OnMouseAttached();
        else
            OnMouseGone(false);
    }
}

void CMyWnd::ShowTrayMenu()
{
    tray_.PopupMenu();
    PostToSelf(ipc::WmNull, 0, 0);
}

std::pair<QString, QString> CMyWnd::TrayMenuTexts() const
{
    // Read only: creating a missing file is the window's business.
    int language = menuLanguage_;
    ini::IniDocument doc;
    if (!settingsPath_.empty() && ini::IniFile::Read(settingsPath_, doc) == ini::ReadStatus::Ok) {
        GlobalSettings global;
        global.language = language;
        ReadGlobalSettings(doc, global);
        language = global.language;
    }
    const auto [first, second] = agent::TrayMenuTexts(paths::ProgramFolder(), language);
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

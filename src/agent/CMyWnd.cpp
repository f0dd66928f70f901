#include "agent/CMyWnd.h"

#include "agent/AgentBusObjects.h"
#include "agent/AgentTrace.h"
#include "agent/FrontFollowing.h"
#include "desktop/notice/OsdNotice.h"
#include "desktop/pointer/PointerValues.h"
#include "desktop/session/SessionWatcher.h"
#include "desktop/tray/TrayIcon.h"
#include "platform/deviceio/devnotify/DeviceMonitor.h"
#include "platform/os/paths/Paths.h"
#include "platform/window/ipc/BusThread.h"
#include "platform/window/ipc/TitledWindow.h"
#include "platform/window/ipc/WindowMessages.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace quillet::agent {

CMyWnd::CMyWnd(device::BackendSelection device)
    : profile_([this](const ProfileSettings& profile) { return session_.Apply(profile); }),
      session_(std::move(device), clock_)
{
}

CMyWnd::~CMyWnd()
{
    // What the bus thread serves goes while it still runs.
    delete following_;
    tray_.SetIcon(nullptr);
    delete trayIcon_;
    delete busObjects_;
    delete window_;
    busThread_.reset();
}

void CMyWnd::Create()
{
    busThread_ = std::make_unique<ipc::BusThread>(QStringLiteral("bus"));
    window_ = new ipc::TitledWindow(QString::fromLatin1(ipc::kAgentTitle),
                                    [this](quint32 msg, quint64 w, qint64 l) { return Dispatch(msg, w, l); },
                                    this, busThread_->thread());
    if (!window_->onBus())
        Trace("window not reachable on the session bus");

    if (paths::EnsureStoreFolder()) {
        profile_.SetPaths(paths::SettingsFilePath(), paths::RecoilStorePath());
        settingsPath_ = profile_.SettingsPath();
        pointer_.SetRecordPath(platform::PointerRecordPath());
    }

    session_.Start([this](uint32_t msg, uintptr_t w, intptr_t l) { PostToSelf(msg, w, l); });
    const std::string hidrawRoot = device::HidrawRoot();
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

    profile_.Load();
    menuLanguage_ = profile_.Global().language;

    trayIcon_ = new platform::TrayIcon(QStringLiteral("Norvale Quillet"), kCommandStartConfigurator,
                                       kCommandHideIcon, [this](bool) { return TrayMenuTexts(); },
                                       QString::fromStdString(paths::ProgramFolder()) + QStringLiteral("/hid-tray"),
                                       this);
    trayIcon_->setBusThread(busThread_->thread());
    tray_.SetIcon(trayIcon_);
    connect(trayIcon_, &platform::TrayIcon::mouseMessage, this,
            [this](quint32 message) { PostToSelf(ipc::MsgTrayNotify, 128, message); });
    connect(trayIcon_, &platform::TrayIcon::commandChosen, this,
            [this](int command) { PostToSelf(ipc::WmCommand, static_cast<quint64>(command), 0); });

    busObjects_ = new AgentBusObjects(this);
    session_.SetCommandStarting([this] {
        if (created_ && busObjects_)
            busObjects_->CommandStarting();
    });
    notice_ = new OsdNotice(this);

    profile_.TakeOverRecord();
    if (ReadAttachedMouse()) {
        OnMouseAttached();
    } else {
        profile_.WriteDeviceFlag(false);
        // Under the name it was started by (norvale-quillet-agent is a link to hid).
        const QString name = QFileInfo(QCoreApplication::arguments().value(0, QStringLiteral("hid"))).fileName();
        if (session_.AccessDenied())
            std::fprintf(stderr,
                         "%s: a Norvale Quillet mouse is there, but this user may not open it: install the udev "
                         "rule, then unplug and replug the mouse ('quilletctl doctor' tells more)\n",
                         qPrintable(name));
        else
            std::fprintf(stderr, "%s: no Norvale Quillet mouse found; 'quilletctl doctor' tells why\n", qPrintable(name));
        // The pointer settings belong to the mouse: without it the desktop keeps its own (also
        // when an agent before us ended without giving them back).
        pointer_.Restore();
    }
    StartFollowingPrograms();
    created_ = true;
    // From here on a command that waits on the mouse has a state to answer with.
    PublishStatus();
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
    if (following_)
        following_->Stop();
    // The mouse keeps its profile after we end: the user's, not the program's in front.
    if (profile_.ProgramInForce() && session_.MousePresent() && profile_.GiveBackActive() && following_)
        following_->Overridden(profile_.ActiveNumber());
    pointer_.Restore();
    // The posts must leave before the process does.
    ipc::FlushPosts();
    tray_.Hide();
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
    QMetaObject::invokeMethod(this, [this, msg, wParam, lParam] { Dispatch(msg, wParam, lParam); },
                              Qt::QueuedConnection);
}

bool CMyWnd::ReadAttachedMouse()
{
    return session_.ReadAttachedMouse(profile_.ReadBackTarget([] {
        ipc::PostToWindow(QString::fromLatin1(ipc::kConfiguratorTitle), ipc::MsgReloadSettings, 0, 0);
    }));
}

void CMyWnd::OnMouseAttached()
{
    profile_.WriteDeviceFlag(true);
    tray_.MouseAttached(profile_.Global().trayIconShown);
    // What an earlier run left on the mouse is read back by now; the user's profile goes on it.
    if (profile_.GiveBackOwed() && following_)
        following_->Overridden(profile_.ActiveNumber());
    // A switch or give-back the mouse missed while it was away is made now.
    if (following_)
        following_->Resync(profile_.EffectiveNumber());
    pointer_.Apply(profile_.OnMouse(), platform::MouseArrival::JustPlugged);
}

void CMyWnd::OnMouseGone(bool hideTray)
{
    ipc::PostToWindow(QString::fromLatin1(ipc::kConfiguratorTitle), ipc::MsgDeviceState, ipc::DeviceRemoved, 0);
    if (hideTray)
        tray_.Hide();
    pointer_.Restore();
}

void CMyWnd::StartFollowingPrograms()
{
    ProgramFollower::Hooks hooks;
    hooks.slotFor = [this](const FrontWindow& window) { return profile_.ProgramSlotFor(window); };
    hooks.send = [this](int slot) { return SendProgramProfile(slot); };
    hooks.activeSlot = [this] { return profile_.ActiveNumber(); };
    following_ = new FrontFollowing(clock_, this);
    following_->SetBusThread(busThread_->thread());
    following_->Start(std::move(hooks), profile_.ActiveNumber());
}

qint64 CMyWnd::Dispatch(quint32 msg, quint64 wParam, qint64 lParam)
{
    // Between two messages the state is whole: it is what status answers with while this one
    // waits on the mouse (halfway through, a handler may have changed only part of it).
    if (dispatching_ == 0)
        PublishStatus();
    ++dispatching_;
    const qint64 result = WindowProc(msg, wParam, lParam);
    --dispatching_;
    return result;
}

void CMyWnd::PublishStatus()
{
    if (created_ && busObjects_)
        busObjects_->Publish(CurrentStatus());
}

bool CMyWnd::SendProgramProfile(int slot)
{
    // A timer's decision, outside any message: the state before it is the one to show meanwhile.
    if (dispatching_ == 0)
        PublishStatus();
    if (!profile_.SendProgram(slot)) {
        if (!profile_.SwitchProblem().empty())
            notice_->ShowIfEnabled(profile_.SettingsPath(), OsdNotice::Event::NotSwitched,
                                   profile_.ProfileOf(slot), slot, QString::fromStdString(profile_.SwitchProblem()));
        return false;
    }
    // After the mouse: the desktop's tools may take a while to answer.
    if (session_.MousePresent())
        pointer_.Apply(profile_.OnMouse(), platform::MouseArrival::Settled);
    Trace("profile " + std::to_string(slot) + " follows the program in front");
    notice_->ShowIfEnabled(profile_.SettingsPath(), OsdNotice::Event::ProfileApplied, profile_.OnMouse(), slot);
    return true;
}

CMyWnd::Status CMyWnd::CurrentStatus() const
{
    Status status;
    // A mouse this user may not open is not one the agent can use: opening is part of finding.
    status.accessDenied = session_.AccessDenied();
    status.devicePresent = session_.MousePresent() && !status.accessDenied;
    status.activeProfile = profile_.EffectiveNumber();
    status.dpiStage = profile_.OnMouse().dpiCurrent;
    status.trayShown = tray_.Shown();
    status.lastApply = lastApply_;
    status.lastReset = lastReset_;
    status.pointer = pointer_.Outcome();
    if (following_) {
        status.frontProgram = following_->FrontProgram();
        status.programProfile = profile_.ProgramInForce();
        status.programNotSwitched = profile_.SwitchProblem();
        status.frontSource = following_->SourceName().toStdString();
    } else {
        status.frontSource = "none";
    }
    return status;
}

}  // namespace quillet::agent

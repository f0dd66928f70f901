#include "agent/AgentStatusObject.h"

#include "agent/CMyWnd.h"

#include "desktop/tray/TrayIcon.h"

namespace quillet::agent {

AgentStatusObject::AgentStatusObject(CMyWnd* window) : QObject(window), window_(window) {}

bool AgentStatusObject::Status(int& activeProfile, int& dpiStage, bool& trayShown)
{
    const CMyWnd::Status status = window_->CurrentStatus();
    activeProfile = status.activeProfile;
    dpiStage = status.dpiStage;
    trayShown = status.trayShown;
    return status.devicePresent;
}

}  // namespace quillet::agent

namespace quillet::agent {

QVariantMap AgentStatusObject::Details()
{
    const CMyWnd::Status status = window_->CurrentStatus();
    return {
        {QStringLiteral("devicePresent"), status.devicePresent},
        {QStringLiteral("activeProfile"), status.activeProfile},
        {QStringLiteral("dpiStage"), status.dpiStage},
        {QStringLiteral("trayShown"), status.trayShown},
        // Any tray the icon can go in: a status notifier host or an XEmbed tray.
        {QStringLiteral("trayHost"), platform::TrayIcon::HostAvailable()},
        {QStringLiteral("simulated"), window_->Simulated() != nullptr},
        {QStringLiteral("lastApply"), QString::fromLatin1(DeviceSession::OutcomeName(status.lastApply))},
        {QStringLiteral("lastReset"), QString::fromLatin1(DeviceSession::OutcomeName(status.lastReset))},
        {QStringLiteral("frontProgram"), QString::fromStdString(status.frontProgram)},
        {QStringLiteral("programProfile"), status.programProfile},
        {QStringLiteral("programNotSwitched"), QString::fromStdString(status.programNotSwitched)},
        {QStringLiteral("frontWindowSource"), QString::fromStdString(status.frontSource)},
        {QStringLiteral("pointer"), QString::fromStdString(status.pointer.state)},
        {QStringLiteral("pointerDesktop"), QString::fromStdString(status.pointer.desktop)},
        {QStringLiteral("pointerDetail"), QString::fromStdString(status.pointer.detail)},
        {QStringLiteral("pointerNote"), QString::fromStdString(status.pointer.note)},
        {QStringLiteral("pointerCannotTake"), QString::fromStdString(status.pointer.cannotTake)},
    };
}

}  // namespace quillet::agent

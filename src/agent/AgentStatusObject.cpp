#include "agent/AgentStatusObject.h"

#include "agent/CMyWnd.h"

#include "desktop/tray/TrayIcon.h"

#include <chrono>
#include <future>
#include <memory>

namespace quillet::agent {

namespace {
constexpr int64_t kLongCommandMs = 2000;
}  // namespace

AgentStatusObject::AgentStatusObject(CMyWnd* window) : window_(window) {}

CMyWnd::Status AgentStatusObject::Query()
{
    if (last_ && closing_)
        return *last_;
    // Asked of the window's thread, which owns the state. A command there (a read-back, apply
    // or reset) usually ends within a second and a half and is waited for, so an answer after
    // it shows its outcome; one that still waits on the mouse after that has met a mouse that
    // does not answer, and then the last state the window gave is the answer.
    auto done = std::make_shared<std::promise<CMyWnd::Status>>();
    std::future<CMyWnd::Status> answer = done->get_future();
    QMetaObject::invokeMethod(window_, [window = window_, done] { done->set_value(window->CurrentStatus()); },
                              Qt::QueuedConnection);
    while (answer.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
        if (closing_)
            return last_ ? *last_ : CMyWnd::Status{};
        if (last_ && window_->DeviceCommandRunningMs() >= kLongCommandMs)
            return *last_;
    }
    last_ = answer.get();
    return *last_;
}

bool AgentStatusObject::Status(int& activeProfile, int& dpiStage, bool& trayShown)
{
    const CMyWnd::Status status = Query();
    activeProfile = status.activeProfile;
    dpiStage = status.dpiStage;
    trayShown = status.trayShown;
    return status.devicePresent;
}

}  // namespace quillet::agent

namespace quillet::agent {

QVariantMap AgentStatusObject::Details()
{
    const CMyWnd::Status status = Query();
    return {
        {QStringLiteral("devicePresent"), status.devicePresent},
        {QStringLiteral("deviceAccessDenied"), status.accessDenied},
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

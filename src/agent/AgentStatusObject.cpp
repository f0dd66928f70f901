#include "agent/AgentStatusObject.h"

#include "agent/CMyWnd.h"

#include "desktop/tray/TrayIcon.h"

#include <QDBusConnection>
#include <QPointer>

#include <algorithm>

namespace quillet::agent {

namespace {
// More questions than this waiting for the window's thread get the last state at once.
constexpr std::size_t kMaxWaiting = 64;

QVariantMap DetailsOf(const CMyWnd::Status& status, bool trayHost, bool simulated)
{
    return {
        {QStringLiteral("devicePresent"), status.devicePresent},
        {QStringLiteral("deviceAccessDenied"), status.accessDenied},
        {QStringLiteral("activeProfile"), status.activeProfile},
        {QStringLiteral("dpiStage"), status.dpiStage},
        {QStringLiteral("trayShown"), status.trayShown},
        // Any tray the icon can go in: a status notifier host or an XEmbed tray.
        {QStringLiteral("trayHost"), trayHost},
        {QStringLiteral("simulated"), simulated},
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
}  // namespace

AgentStatusObject::AgentStatusObject(CMyWnd* window) : window_(window) {}

void AgentStatusObject::WindowClosing()
{
    std::lock_guard<std::mutex> locked(lock_);
    closing_ = true;
    const CMyWnd::Status status = last_.value_or(CMyWnd::Status{});
    for (const Question& question : waiting_)
        Reply(question, status);
    waiting_.clear();
}

void AgentStatusObject::Publish(const CMyWnd::Status& now)
{
    std::lock_guard<std::mutex> locked(lock_);
    last_ = now;
}

void AgentStatusObject::CommandStarting()
{
    std::lock_guard<std::mutex> locked(lock_);
    if (!last_)
        return;
    for (const Question& question : waiting_)
        Reply(question, *last_);
    waiting_.clear();
}

void AgentStatusObject::Ask(bool details)
{
    if (!calledFromDBus())
        return;
    setDelayedReply(true);
    Question question{0, message(), details, details && platform::TrayIcon::HostAvailable()};
    std::lock_guard<std::mutex> locked(lock_);
    // The window sets "running" before it answers those waiting, so a question either waits
    // and is answered then, or sees the command here.
    const bool commandRunning = window_->DeviceCommandRunningMs() >= 0;
    if (closing_ || (last_ && (commandRunning || waiting_.size() >= kMaxWaiting))) {
        Reply(question, last_.value_or(CMyWnd::Status{}));
        return;
    }
    question.id = nextId_++;
    waiting_.push_back(question);
    // Behind whatever was queued to the window before, Posts of the same caller included.
    // Both ends go on that thread: the object is deleted there, after its own thread stopped.
    QMetaObject::invokeMethod(
        window_, [self = QPointer<AgentStatusObject>(this), id = question.id] {
            if (self)
                self->AnswerOne(id);
        },
        Qt::QueuedConnection);
}

void AgentStatusObject::AnswerOne(uint64_t id)
{
    const CMyWnd::Status status = window_->CurrentStatus();
    std::lock_guard<std::mutex> locked(lock_);
    last_ = status;
    const auto it = std::find_if(waiting_.begin(), waiting_.end(), [id](const Question& q) { return q.id == id; });
    if (it == waiting_.end())
        return;  // answered as a command started
    Reply(*it, status);
    waiting_.erase(it);
}

void AgentStatusObject::Reply(const Question& question, const CMyWnd::Status& status) const
{
    QDBusMessage reply;
    if (question.details)
        reply = question.call.createReply(QVariant(DetailsOf(status, question.trayHost, window_->Simulated() != nullptr)));
    else
        reply = question.call.createReply(QVariantList{status.devicePresent, status.activeProfile, status.dpiStage,
                                                       status.trayShown});
    QDBusConnection::sessionBus().send(reply);
}

bool AgentStatusObject::Status(int&, int&, bool&)
{
    Ask(false);
    return false;
}

QVariantMap AgentStatusObject::Details()
{
    Ask(true);
    return {};
}

}  // namespace quillet::agent

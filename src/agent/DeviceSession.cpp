#include "agent/DeviceSession.h"

#include "agent/AgentTrace.h"

#include <chrono>
#include <utility>

namespace quillet::agent {

namespace {
// Marks a command as running for the threads that answer meanwhile.
class CommandScope {
public:
    CommandScope(std::atomic<int64_t>& start, const std::function<void()>& starting) : start_(start)
    {
        start_ = NowMs();
        if (starting)
            starting();
    }
    ~CommandScope() { start_ = -1; }
    static int64_t NowMs()
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

private:
    std::atomic<int64_t>& start_;
};

}  // namespace

DeviceSession::DeviceSession(device::BackendSelection device, device::Clock& clock) : device_(std::move(device))
{
    link_ = std::make_unique<device::HidLink>(device_.backend);
    commands_ = std::make_unique<device::DeviceCommands>(*link_, clock);
    link_->SetTrace(Trace);
    commands_->SetDiagnostics(Trace);
}

DeviceSession::~DeviceSession()
{
    commands_.reset();
    link_.reset();
}

void DeviceSession::Start(std::function<void(uint32_t, uintptr_t, intptr_t)> post)
{
    // The mouse's second identity, which the link also looks for.
    link_->SetAlternativeIds(device::kAlternativeVendorId, device::kAlternativeProductId);
    link_->StartLink(std::move(post));
}

bool DeviceSession::MousePresent() const
{
    for (const deviceio::InterfaceInfo& info : device_.backend->Enumerate())
        if (device::IsOurMouse(info.vendorId, info.productId))
            return true;
    return false;
}

int64_t DeviceSession::CommandRunningMs() const
{
    const int64_t start = commandStartMs_.load();
    return start < 0 ? -1 : CommandScope::NowMs() - start;
}

bool DeviceSession::ReadAttachedMouse(const device::ReadBackTarget& target)
{
    CommandScope running(commandStartMs_, starting_);
    return commands_->ReadDeviceSettings(target) && MousePresent();
}

bool DeviceSession::Apply(const ProfileSettings& profile)
{
    CommandScope running(commandStartMs_, starting_);
    return commands_->ApplyProfileToDevice(profile);
}

bool DeviceSession::Reset()
{
    CommandScope running(commandStartMs_, starting_);
    const bool done = commands_->ResetDevice();
    if (done) commands_->ForgetReadBack();
    return done;
}

bool DeviceSession::AccessDenied() const
{
    return link_ && link_->AccessDenied();
}

DeviceSession::Outcome DeviceSession::OutcomeOf(bool done) const
{
    if (done)
        return Outcome::Done;
    if (AccessDenied())
        return Outcome::Denied;
    if (commands_ && commands_->LastFailureWasNoAnswer() && MousePresent())
        return Outcome::NoAnswer;
    return MousePresent() ? Outcome::Refused : Outcome::NoMouse;
}

const char* DeviceSession::OutcomeName(Outcome outcome)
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
    case Outcome::Denied:
        return "may-not-open";
    case Outcome::NoAnswer:
        return "no-answer";
    case Outcome::None:
        break;
    }
    return "none";
}

}  // namespace quillet::agent

#include "agent/DeviceSession.h"

#include "agent/AgentTrace.h"

#include <utility>

namespace quillet::agent {

namespace {
// The mouse's second identity, which the link also looks for.
constexpr uint16_t kAlternativeVendorId = 0x1B80;
constexpr uint16_t kAlternativeProductId = 0xB412;
// Marks a command as running for the threads that answer meanwhile.
class CommandScope {
public:
    CommandScope(std::atomic<bool>& running, const std::function<void()>& starting) : running_(running)
    {
        if (starting)
            starting();
        running_ = true;
    }
    ~CommandScope() { running_ = false; }

private:
    std::atomic<bool>& running_;
};

}  // namespace

DeviceSession::DeviceSession(hid::BackendSelection device, device::Clock& clock) : device_(std::move(device))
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
    link_->SetAlternativeIds(kAlternativeVendorId, kAlternativeProductId);
    link_->StartLink(std::move(post));
}

bool DeviceSession::MousePresent() const
{
    for (const hid::InterfaceInfo& info : device_.backend->Enumerate()) {
        const bool vendor = info.vendorId == device::kVendorId || info.vendorId == kAlternativeVendorId;
        const bool product = info.productId == device::kProductId || info.productId == kAlternativeProductId;
        if (vendor && product)
            return true;
    }
    return false;
}

bool DeviceSession::ReadAttachedMouse(const device::ReadBackTarget& target)
{
    CommandScope running(commandRunning_, beforeCommand_);
    return commands_->ReadDeviceSettings(target) && MousePresent();
}

bool DeviceSession::Apply(const ProfileSettings& profile)
{
    CommandScope running(commandRunning_, beforeCommand_);
    return commands_->ApplyProfileToDevice(profile);
}

bool DeviceSession::Reset()
{
    CommandScope running(commandRunning_, beforeCommand_);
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

#include "agent/DeviceSession.h"

#include "agent/AgentTrace.h"

#include <utility>

namespace quillet::agent {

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

bool DeviceSession::ReadAttachedMouse(const device::ReadBackTarget& target)
{
    return commands_->ReadDeviceSettings(target) && MousePresent();
}

bool DeviceSession::Apply(const ProfileSettings& profile)
{
    return commands_->ApplyProfileToDevice(profile);
}

bool DeviceSession::Reset()
{
    return commands_->ResetDevice();
}

DeviceSession::Outcome DeviceSession::OutcomeOf(bool done) const
{
    if (done)
        return Outcome::Done;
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
    case Outcome::None:
        break;
    }
    return "none";
}

}  // namespace quillet::agent

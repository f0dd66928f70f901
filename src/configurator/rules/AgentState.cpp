#include "configurator/rules/AgentState.h"

namespace quillet::configurator {

StatusMessage ConnectionMessage(const std::optional<AgentDetails>& agent)
{
    if (!agent) return StatusMessage::NoAgent;
    if (!agent->devicePresent) return agent->accessDenied ? StatusMessage::MayNotOpen : StatusMessage::NoMouse;
    return agent->simulated ? StatusMessage::SimulatedConnected : StatusMessage::Connected;
}

StatusMessage ApplyMessage(bool written, const std::optional<AgentDetails>& agent)
{
    if (!written) return StatusMessage::NotSaved;
    if (!agent) return StatusMessage::SavedNotSent;
    const std::string& outcome = agent->lastApply;
    if (outcome == "ok") return StatusMessage::Applied;
    if (outcome == "no-mouse") return StatusMessage::SavedNoMouse;
    if (outcome == "refused") return StatusMessage::Refused;
    if (outcome == "may-not-open") return StatusMessage::SavedMayNotOpen;
    if (outcome == "no-answer") return StatusMessage::SavedNoAnswer;
    if (outcome == "unreadable-settings") return StatusMessage::AgentCouldNotRead;
    // An outcome this window does not know is not taken for success.
    return StatusMessage::SavedNotSent;
}

bool IsProblem(StatusMessage message)
{
    switch (message) {
    case StatusMessage::Connected:
    case StatusMessage::SimulatedConnected:
    case StatusMessage::Applied: return false;
    default: return true;
    }
}

}  // namespace quillet::configurator

#pragma once
// What the window's status line says about the mouse and the last apply, from what the agent
// answered. Each message is a key of the skin file's section STATUS_TEXT.

#include <optional>
#include <string>

namespace quillet::configurator {

// The agent's state as it reports it on the bus.
struct AgentDetails {
    bool devicePresent = false;
    bool simulated = false;
    // "none", "ok", "no-mouse", "refused", "may-not-open", "no-answer", "unreadable-settings"
    std::string lastApply = "none";
    // The mouse is there, but this user may not open it (devicePresent is then false).
    bool accessDenied = false;
};

enum class StatusMessage : int {
    Connected = 1,
    SimulatedConnected = 2,
    NoMouse = 3,
    NoAgent = 4,
    Applied = 5,
    SavedNoMouse = 6,
    Refused = 7,
    AgentCouldNotRead = 8,
    SavedNotSent = 9,
    NotSaved = 10,
    NoPdfViewer = 11,
    MayNotOpen = 12,
    SavedMayNotOpen = 13,
    SavedNoAnswer = 14,
};

// The lasting state: nullopt when the agent did not answer.
StatusMessage ConnectionMessage(const std::optional<AgentDetails>& agent);
// The outcome of OK or Apply: whether the settings file was written, and what the agent
// answered after it was asked to apply (nullopt: it was not asked or did not answer).
StatusMessage ApplyMessage(bool written, const std::optional<AgentDetails>& agent);
// Messages shown as a problem (in the problem colour).
bool IsProblem(StatusMessage message);

}  // namespace quillet::configurator

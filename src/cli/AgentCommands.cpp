// quilletctl apply, reset, status and sim: talk to the running agent over the session bus.
#include "cli/AgentConnection.h"
#include "cli/CliArgs.h"
#include "cli/Commands.h"
#include "cli/TerminalText.h"
#include "platform/window/ipc/WindowMessages.h"
#include "profile/ProfileJson.h"

#include <cstdint>
#include <optional>
#include <iostream>

namespace quillet::cli {

namespace {

// The pointer outcome for people: what the desktop did with the profile's pointer settings.
std::string PointerLine(const AgentConnection::Status& s)
{
    std::string line;
    if (s.pointer == "applied")
        line = "applied (" + s.pointerDesktop + ")";
    else if (s.pointer == "waiting")
        line = "waiting for the desktop's device: " + s.pointerDetail;
    else if (s.pointer == "not-taken")
        line = "not taken by this desktop" + (s.pointerDetail.empty() ? "" : ": " + s.pointerDetail);
    else if (s.pointer == "refused")
        line = "refused: " + s.pointerDetail;
    else if (s.pointer == "damaged")
        line = "left as they are: " + s.pointerDetail;
    else if (s.pointer == "given-back")
        line = "the desktop has its own values back";
    else
        line = "not applied yet";
    if (!s.pointerNote.empty())
        line += "; " + s.pointerNote;
    if (!s.pointerCannotTake.empty() && s.pointer != "given-back" && s.pointer != "none")
        line += "; this desktop cannot take: " + s.pointerCannotTake;
    return TerminalText(line);
}

// A mouse whose nodes this user may not open, and what helps.
constexpr const char* kMayNotOpen =
    "the mouse is there, but this user may not open it: install the udev rule ('quilletctl doctor' shows how), "
    "then unplug and replug the mouse";

// The agent answers an apply or reset alike whatever the mouse did; its status keeps the outcome.
int SendToAgent(const std::vector<std::string>& args, uint32_t message, bool apply)
{
    CliArgs parsed(args, {}, {});
    if (!parsed.ok())
        return UsageError(parsed.error());
    if (!parsed.positional().empty())
        return UsageError("unexpected argument '" + parsed.positional().front() + "'");
    AgentConnection agent;
    if (!agent.running())
        return Fail(AgentConnection::kNotRunning);
    if (!agent.send(message))
        return Fail("the agent did not answer");
    const auto status = agent.status();
    if (!status)
        return Fail("the agent did not say whether the mouse took it");
    const std::string& outcome = apply ? status->lastApply : status->lastReset;
    if (outcome == "ok") {
        std::cout << (apply ? "applied" : "reset") << '\n';
        // The mouse took it; the desktop may not have taken the pointer settings.
        if (apply && status->pointer != "applied")
            std::cout << "pointer settings: " << PointerLine(*status) << '\n';
        return 0;
    }
    if (outcome == "no-mouse")
        return Fail(apply ? "no mouse is attached: the profile stays in the settings file until it is applied"
                          : "no mouse is attached: nothing was reset");
    if (outcome == "may-not-open")
        return Fail(std::string(kMayNotOpen) + "; nothing was sent");
    if (outcome == "no-answer")
        return Fail(apply ? "the mouse does not answer: the profile stays in the settings file until it is applied; "
                            "unplug and replug the mouse, then try again"
                          : "the mouse does not answer: nothing was reset; unplug and replug the mouse, then try again");
    if (outcome == "unreadable-settings")
        return Fail("the agent cannot read the settings file and sent nothing (see quilletctl show)");
    return Fail(apply ? "the mouse refused the profile and may still hold its old settings; try again"
                      : "the mouse refused the reset and keeps its settings; try again");
}

int RunApply(const std::vector<std::string>& args)
{
    return SendToAgent(args, ipc::MsgApplyProfile, true);
}

int RunReset(const std::vector<std::string>& args)
{
    return SendToAgent(args, ipc::MsgResetDevice, false);
}

const char* Bool(bool value)
{
    return value ? "true" : "false";
}

int RunStatus(const std::vector<std::string>& args)
{
    CliArgs parsed(args, {}, {"--json"});
    if (!parsed.ok())
        return UsageError(parsed.error());
    if (!parsed.positional().empty())
        return UsageError("unexpected argument '" + parsed.positional().front() + "'");
    const bool json = parsed.flag("--json");
    AgentConnection agent;
    if (!agent.running()) {
        std::cout << (json ? "{\"agentRunning\": false}" : "agent: not running") << '\n';
        return 1;
    }
    const auto status = agent.status();
    if (!status)
        return Fail("the agent did not answer");
    std::optional<AgentConnection::SimulatedState> simulated;
    if (status->simulated) {
        std::string error;
        simulated = agent.simulatedState(error);
    }
    if (json) {
        std::cout << "{\"agentRunning\": true, \"devicePresent\": " << Bool(status->devicePresent)
                  << ", \"deviceAccessDenied\": " << Bool(status->accessDenied)
                  << ", \"activeProfile\": " << status->activeProfile << ", \"dpiStage\": " << status->dpiStage
                  << ", \"trayShown\": " << Bool(status->trayShown) << ", \"lastApply\": \"" << status->lastApply
                  << "\", \"lastReset\": \"" << status->lastReset << '"'
                  << ", \"frontProgram\": "
                  << (status->frontProgram.empty() ? std::string("null") : JsonString(status->frontProgram))
                  << ", \"programProfile\": " << Bool(status->programProfile) << ", \"programNotSwitched\": "
                  << (status->programNotSwitched.empty() ? std::string("null") : JsonString(status->programNotSwitched))
                  << ", \"frontWindowSource\": \""
                  << status->frontWindowSource << '"' << ", \"pointer\": {\"outcome\": " << JsonString(status->pointer)
                  << ", \"desktop\": " << JsonString(status->pointerDesktop)
                  << ", \"detail\": " << JsonString(status->pointerDetail)
                  << ", \"note\": " << JsonString(status->pointerNote)
                  << ", \"cannotTake\": " << JsonString(status->pointerCannotTake) << '}';
        if (simulated)
            std::cout << ", \"simulated\": {\"plugged\": " << Bool(simulated->plugged)
                      << ", \"pendingRefusals\": " << simulated->pendingRefusals << '}';
        std::cout << "}\n";
        return 0;
    }
    std::cout << "agent: running\n"
              << "device: "
              << (status->accessDenied ? std::string(kMayNotOpen) : status->devicePresent ? "present" : "absent") << '\n'
              << "active profile: " << status->activeProfile << '\n'
              << "dpi stage: " << status->dpiStage << " (DPI_Cur; stage " << status->dpiStage + 1 << " of 7)\n"
              << "tray icon: " << (status->trayShown ? "shown" : "hidden") << '\n'
              << "last apply: " << status->lastApply << '\n'
              << "last reset: " << status->lastReset << '\n'
              << "front program: " << (status->frontProgram.empty() ? "unknown" : TerminalText(status->frontProgram))
              << (status->programProfile ? " (its profile is on the mouse)" : "") << '\n';
    if (!status->programNotSwitched.empty())
        std::cout << "program's profile: not switched to, " << TerminalText(status->programNotSwitched) << '\n';
    std::cout << "pointer settings: " << PointerLine(*status) << '\n';
    if (simulated)
        std::cout << "simulated mouse: " << (simulated->plugged ? "plugged" : "unplugged") << ", "
                  << simulated->pendingRefusals << " refusals pending\n";
    return 0;
}

int RunSim(const std::vector<std::string>& args)
{
    CliArgs parsed(args, {}, {});
    if (!parsed.ok())
        return UsageError(parsed.error());
    const auto& words = parsed.positional();
    if (words.empty())
        return UsageError("sim needs one of: plug, unplug, dpi, refuse N, state");
    const std::string& what = words[0];
    if (what != "plug" && what != "unplug" && what != "dpi" && what != "refuse" && what != "state")
        return UsageError("unknown sim command '" + what + "' (plug, unplug, dpi, refuse N, state)");
    if (what == "refuse" && words.size() != 2)
        return UsageError("sim refuse needs the number of requests to refuse");
    if (what == "state" && (words.size() > 2 || (words.size() == 2 && words[1] != "settings" && words[1] != "buttons")))
        return UsageError("sim state takes 'settings', 'buttons' or nothing");
    if (what != "refuse" && what != "state" && words.size() != 1)
        return UsageError("sim " + what + " takes no further argument");
    int count = 0;
    if (what == "refuse") {
        const auto n = CliArgs::ParseInt(words[1]);
        if (!n || *n < 0)
            return UsageError("sim refuse: '" + words[1] + "' is not a count of requests");
        count = *n;
    }
    AgentConnection agent;
    if (!agent.running())
        return Fail(AgentConnection::kNotRunning);
    if (!agent.simulated())
        return Fail("the agent does not run with the simulated mouse (start it with QUILLET_DEVICE=simulated)");
    std::string error;
    if (what == "state") {
        const auto state = agent.simulatedState(error);
        if (!state)
            return Fail(error);
        // The lines of 'quilletctl report settings' and 'report buttons', for diff.
        const bool all = words.size() == 1;
        if (all || words[1] == "settings")
            std::cout << HexLine(state->settings) << '\n';
        if (all || words[1] == "buttons")
            std::cout << HexLine(state->buttons) << '\n';
        return 0;
    }
    if (what == "dpi") {
        const auto stage = agent.pressDpiButton(error);
        if (!stage)
            return Fail(error);
        if (*stage == 0)
            return Fail("the simulated mouse is unplugged");
        std::cout << "dpi stage: " << *stage - 1 << " (DPI_Cur; stage " << *stage << " of 7)\n";
        return 0;
    }
    const bool ok = what == "plug"     ? agent.simulatedCall("Plug", error)
                    : what == "unplug" ? agent.simulatedCall("Unplug", error)
                                       : agent.simulatedCall("RefuseNext", error, count);
    if (!ok)
        return Fail(error);
    return 0;
}

}  // namespace

const Command kApplyCommand{"apply", "apply",
                            "Asks the running agent to send the active profile of the settings file to the mouse\n"
                            "(what the configurator's apply does after it saved) and waits until it is done.\n"
                            "Exit status 1 when no mouse is attached or the mouse refused the profile.",
                            RunApply};
const Command kResetCommand{"reset", "reset",
                            "Asks the running agent to restore the mouse's factory configuration.\n"
                            "Exit status 1 when no mouse is attached or the mouse refused the reset.",
                            RunReset};
const Command kStatusCommand{"status", "status [--json]",
                             "Tells whether the agent runs, whether a mouse is attached, the active profile\n"
                             "and its current DPI stage (both as stored, counted from 0), whether the tray icon\n"
                             "is shown, and how the last apply and reset ended (none, ok, no-mouse, refused,\n"
                             "unreadable-settings), and the program in front with whether its profile is\n"
                             "on the mouse for the time being (see 'quilletctl programs').\n"
                             "--json prints the same as one JSON object (a stable interface).\n"
                             "Exit status 1 when the agent is not running.",
                             RunStatus};
const Command kSimCommand{"sim", "sim plug|unplug|dpi|refuse N|state [settings|buttons]",
                          "Drives the simulated mouse of an agent started with QUILLET_DEVICE=simulated:\n"
                          "  plug, unplug   attach or detach it\n"
                          "  dpi            press its DPI button (next stage)\n"
                          "  refuse N       refuse the next N feature requests\n"
                          "  state          print its settings and button reports as hex lines, as\n"
                          "                 'quilletctl report settings' and 'report buttons' print them\n"
                          "                 (or only one: state settings, state buttons)\n"
                          "'quilletctl status' also tells whether it is plugged and how many refusals are pending.",
                          RunSim};

}  // namespace quillet::cli

#pragma once
// quilletctl's side of the agent's bus interfaces.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quillet::cli {

// Bytes as one line of lower-case hex digits (the form of 'quilletctl report').
std::string HexLine(const std::vector<uint8_t>& bytes);

class AgentConnection {
public:
    static constexpr const char* kNotRunning =
        "the agent is not running; start it with 'norvale-quillet-agent &' (it also starts at login)";

    AgentConnection();
    ~AgentConnection();

    bool running() const;
    // Sends a window message and waits for the agent's handler; false when it did not answer.
    bool send(uint32_t message);

    struct Status {
        bool devicePresent = false;
        bool accessDenied = false;
        int activeProfile = 0;
        int dpiStage = 0;
        bool trayShown = false;
        bool trayHost = false;          // the agent's desktop has a tray its icon can go in
        bool simulated = false;         // runs with the simulated mouse
        std::string lastApply = "none";  // "none", "ok", "no-mouse", "refused", "may-not-open", "no-answer",
                                         // "unreadable-settings"
        std::string lastReset = "none";
        std::string frontProgram;      // empty: unknown
        bool programProfile = false;   // a program's profile is on the mouse
        std::string programNotSwitched;  // why a program's profile was not switched to; empty: it was
        std::string frontWindowSource = "none";
        // What became of the pointer settings (see the agent's status object).
        std::string pointer = "none";
        std::string pointerDesktop = "none";
        std::string pointerDetail;
        std::string pointerNote;
        std::string pointerCannotTake;
    };
    std::optional<Status> status();

    // Whether the agent serves the simulated mouse; answered also while the agent is busy.
    bool simulated();
    struct SimulatedState {
        bool plugged = false;
        int pendingRefusals = 0;
        std::vector<uint8_t> settings;
        std::vector<uint8_t> buttons;
    };
    std::optional<SimulatedState> simulatedState(std::string& error);
    std::optional<int> pressDpiButton(std::string& error);
    bool simulatedCall(const char* method, std::string& error, std::optional<int> argument = std::nullopt);
};

}  // namespace quillet::cli

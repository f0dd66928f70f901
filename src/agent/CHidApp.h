#pragma once
// The agent's application object: single instance, the hidden window, the event loop.

#include "platform/os/version/StandardOptions.h"

namespace quillet::agent {

class CHidApp {
public:
    // What `--help` says about the agent.
    static constexpr version::ProgramInfo kProgram{
        "norvale-quillet-agent",
        "The Norvale Quillet device agent: runs in the background with a tray icon, sends the\n"
        "active profile to the mouse, follows its DPI button and applies the profile's pointer\n"
        "settings while the mouse is attached. One agent runs per user; a second one ends at once.\n"
        "Use quilletctl to talk to it, and the configurator to change profiles."};

    // Returns the process exit status; a second instance returns 0 at once.
    int Run(int argc, char** argv);
};

}  // namespace quillet::agent

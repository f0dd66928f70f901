#pragma once
// The agent's application object: single instance, the hidden window, the event loop.

namespace quillet::agent {

class CHidApp {
public:
    // Returns the process exit status; a second instance returns 0 at once.
    int Run(int argc, char** argv);
};

}  // namespace quillet::agent

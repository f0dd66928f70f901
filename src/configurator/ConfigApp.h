#pragma once
// The configurator's application object: single instance, store folder, the main window.

#include "platform/os/version/StandardOptions.h"

namespace quillet::configurator {

class ConfigApp {
public:
    // What `--help` says about the configurator.
    static constexpr version::ProgramInfo kProgram{
        "norvale-quillet",
        "The Norvale Quillet configurator: edit the mouse's profiles (DPI stages, lighting, button\n"
        "functions, macros, recoil patterns, pointer settings) and apply them. It starts the agent\n"
        "when it is not running. One configurator runs per user; starting a second one brings the\n"
        "running window to the front."};

    static constexpr const char* kMutexName = "Norvale Quillet";
    // The process exit status; a second instance activates the running window and returns 0
    // at once, without a window of its own.
    int Run(int argc, char** argv);
    // Asks the running configurator to come to the front; false when there is none.
    static bool ActivateRunning();
};

}  // namespace quillet::configurator

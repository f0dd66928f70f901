#pragma once
// The configurator's application object: single instance, store folder, the main window.

namespace quillet::configurator {

class ConfigApp {
public:
    static constexpr const char* kMutexName = "Norvale Quillet";
    // The process exit status; a second instance returns 0 at once, without a window.
    int Run(int argc, char** argv);
};

}  // namespace quillet::configurator

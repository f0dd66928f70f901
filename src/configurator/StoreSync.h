#pragma once
// The working stores' exchange with the files and the agent: watching the files for other
// programs' changes and taking them in, reloading the settings when the agent asks, and the
// apply (the files, then the agent).

#include <memory>

namespace quillet::configurator {

class ConfigMainDialog;
class StoreWatcher;

class StoreSync {
public:
    explicit StoreSync(ConfigMainDialog& dialog);
    ~StoreSync();

    // Starts watching the stores' files; changes wait until resume().
    void watch();
    // A dialog closed or a rename ended: file changes held meanwhile are taken in.
    void resume();
    // True while a change of the files waits for a dialog, a rename or the first layout.
    bool holding() const;

    // Loads the settings file again and refreshes everything; an unreadable file changes
    // nothing and the user learns why.
    void reloadSettings();
    // Takes in what another program changed in the files (a mask of StoreWatcher::File).
    void takeInFileChanges(int files);
    // OK and apply: the stores and the settings file, then the agent. False (every edit kept)
    // when a file cannot be written; the user is told which and why.
    bool apply();

private:
    // Asks the agent to send the written profile; tells the user when it cannot be reached or
    // does not answer. True when the agent answered.
    bool tellAgentToApply();

    ConfigMainDialog& dialog_;
    std::unique_ptr<StoreWatcher> watcher_;
};

}  // namespace quillet::configurator

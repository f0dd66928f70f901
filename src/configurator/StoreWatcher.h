#pragma once
// Tells the window when another program changed one of its files: the settings, the macro
// store or the pattern store. The folders are watched too, since every write replaces a file
// by a new one. Changes that come close together are told once, at most 100 ms after the last.
// While the window is busy a change is held, without any timer running, until resume().

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

#include <array>
#include <functional>
#include <string>

namespace quillet::configurator {

class StoreWatcher : public QObject {
public:
    enum File { Settings = 1, Macros = 2, Patterns = 4 };

    // `changed` gets the files (a mask of File) whose content may differ from the last call.
    StoreWatcher(const std::array<std::string, 3>& paths, std::function<void(int files)> changed);

    // The files as they are now count as known (after the window read or wrote them).
    void rememberAll();
    // While `busy` says so, a change is held (a dialog that holds a list is open, or the
    // window has no lists yet).
    void setBusyCheck(std::function<bool()> busy) { busy_ = std::move(busy); }
    // The window may be free again: a held change is told from the event loop, so the code
    // that ran the dialog finishes first.
    void resume();
    bool holding() const { return held_; }

private:
    struct Stamp {
        bool exists = false;
        qint64 size = 0, mtimeNs = 0, inode = 0, ctimeNs = 0;
        bool operator==(const Stamp&) const = default;
    };
    static Stamp stampOf(const std::string& path);
    void watch();
    void tell();

    std::array<std::string, 3> paths_;
    std::array<Stamp, 3> known_;
    std::function<void(int)> changed_;
    std::function<bool()> busy_;
    QFileSystemWatcher watcher_;
    QTimer settle_;
    bool held_ = false;
};

}  // namespace quillet::configurator

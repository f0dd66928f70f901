#pragma once
// A named mutex for the single-instance rule: an exclusive flock on a lock file in the user's
// runtime folder, or, without one, in a folder of the user's own (never a shared one like /tmp,
// where another user could take the name first). The kernel drops the lock when the process
// ends, however it ends.

#include <memory>
#include <string>

namespace quillet::platform {

class NamedMutex {
public:
    // The held mutex, or null when another process holds it or the lock cannot be taken at all;
    // in the second case `error` (when given) tells why, and is left empty in the first.
    static std::unique_ptr<NamedMutex> TryAcquire(const std::string& name, std::string* error = nullptr);
    // Same, in an explicit folder (tests).
    static std::unique_ptr<NamedMutex> TryAcquire(const std::string& name, const std::string& folder,
                                                  std::string* error = nullptr);
    // The lock file that `name` uses in `folder`.
    static std::string LockFilePath(const std::string& name, const std::string& folder);
    // Where the locks go: $XDG_RUNTIME_DIR, else $XDG_STATE_HOME/Norvale/Quillet (made with
    // mode 0700 when missing). Empty, with `error` set, when that folder cannot be made or is
    // not the user's own.
    static std::string LockFolder(std::string* error = nullptr);

    ~NamedMutex();
    NamedMutex(const NamedMutex&) = delete;
    NamedMutex& operator=(const NamedMutex&) = delete;

private:
    explicit NamedMutex(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace quillet::platform

#pragma once
// The outcome of reading or writing one of the files: success, or the file that failed and
// the system's reason, so the caller can tell the user instead of carrying on.

#include <cerrno>
#include <cstring>
#include <string>

namespace quillet::fileio {

struct FileResult {
    std::string failedPath;   // empty on success
    int error = 0;            // errno of the failure

    bool ok() const { return failedPath.empty(); }
    explicit operator bool() const { return ok(); }
    std::string reason() const { return error ? std::strerror(error) : "unknown error"; }

    // Success, or `path` with the current errno when `written` is false.
    static FileResult Of(bool written, const std::string& path)
    {
        if (written) return {};
        const int e = errno;
        return {path, e};
    }
};

}  // namespace quillet::fileio

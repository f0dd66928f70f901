#pragma once
// Replaces a file in one step, whatever a user or another program left at or beside its path.

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>

namespace quillet::fileio {

// The file a write must replace: symbolic links are followed to what they name, also when
// that does not exist yet. Empty (errno set) for a loop or a link that cannot be read.
std::string ResolveLinks(std::string path);

// The folder part of a path ("." for a bare name).
std::string FolderOf(const std::string& path);

// Writes through `fill` into a new temporary file beside `target` (created exclusively, so
// nothing planted at any name is followed or truncated), syncs it, renames it over `target`
// and syncs the folder. No check of the target itself: callers decide what may be replaced. False, with
// errno saying why, when any step fails; the temporary file is then removed.
bool ReplaceFile(const std::string& target, mode_t mode, const std::function<bool(int fd)>& fill);

// ReplaceFile for `path` after following its links, when what stands there is missing or a
// regular file: a device, pipe or folder is never replaced (EINVAL, EISDIR). An existing
// file keeps its mode, a new one gets `newMode`.
bool WriteFileAtomically(const std::string& path, std::string_view data, mode_t newMode = 0644);
bool WriteFileAtomically(const std::string& path, mode_t newMode, const std::function<bool(int fd)>& fill);

// Writes all of `data`; false on error.
bool WriteAll(int fd, std::string_view data);

}  // namespace quillet::fileio

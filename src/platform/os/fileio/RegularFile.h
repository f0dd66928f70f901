#pragma once
// Reads files that are meant to be small regular files but may be anything: a named pipe, a
// link to a device, a folder, or a file far larger than any the programs write.

#include <sys/stat.h>

#include <cstddef>
#include <string>

namespace quillet::fileio {

// Missing: nothing at the path (or a file where a folder of it should be).
enum class ReadStatus { Ok, Missing, Failed };

// The whole file in `out`. The open never blocks (a pipe nobody writes to cannot stall it),
// anything but a regular file fails, and so does a file larger than maxBytes (EFBIG), whatever
// its size claimed. On Failed, errno says why. `info`, when given, gets the file's status.
ReadStatus ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& out,
                           struct stat* info = nullptr);

// The open behind ReadRegularFile, for readers that take the bytes their own way: a descriptor
// (the caller closes it) of a regular file of at most maxBytes, or -1 with `status` and errno
// saying why.
int OpenRegularFile(const std::string& path, std::size_t maxBytes, ReadStatus& status, struct stat* info = nullptr);

}  // namespace quillet::fileio

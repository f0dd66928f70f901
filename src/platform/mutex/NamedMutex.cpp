#include "platform/mutex/NamedMutex.h"

#include "platform/paths/Paths.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace quillet::platform {

std::string NamedMutex::LockFilePath(const std::string& name, const std::string& folder)
{
    // The uid keeps users apart when the folder is shared (/tmp without a runtime folder).
    std::string file;
    for (char c : name)
        file += (c == '/' || c == '\0') ? '_' : c;
    return folder + "/" + file + "." + std::to_string(::geteuid()) + ".lock";
}

std::unique_ptr<NamedMutex> NamedMutex::TryAcquire(const std::string& name, std::string* error)
{
    return TryAcquire(name, paths::RuntimeFolder(), error);
}

std::unique_ptr<NamedMutex> NamedMutex::TryAcquire(const std::string& name, const std::string& folder,
                                                   std::string* error)
{
    if (error)
        error->clear();
    const std::string path = LockFilePath(name, folder);
    auto fail = [&] {
        if (error)
            *error = path + ": " + std::strerror(errno);
        return nullptr;
    };
    // Close-on-exec: programs we start must not inherit (and keep) our lock.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return fail();
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int reason = errno;
        ::close(fd);
        if (reason == EWOULDBLOCK)
            return nullptr;  // held by another process
        errno = reason;
        return fail();
    }
    return std::unique_ptr<NamedMutex>(new NamedMutex(fd));
}

NamedMutex::~NamedMutex()
{
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
}

}  // namespace quillet::platform

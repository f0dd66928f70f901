#include "platform/os/mutex/NamedMutex.h"

#include "platform/os/paths/Paths.h"

#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillet::platform {

std::string NamedMutex::LockFilePath(const std::string& name, const std::string& folder)
{
    // The uid keeps users apart should the folder be shared.
    std::string file;
    for (char c : name)
        file += (c == '/' || c == '\0') ? '_' : c;
    return folder + "/" + file + "." + std::to_string(::geteuid()) + ".lock";
}

std::string NamedMutex::LockFolder(std::string* error)
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime == '/')
        return runtime;
    const char* state = std::getenv("XDG_STATE_HOME");
    const std::string folder =
        (state && *state == '/' ? std::string(state) : paths::HomeFolder() + "/.local/state") + "/Norvale/Quillet";
    for (std::size_t pos = 1; pos <= folder.size(); ++pos) {
        if (pos != folder.size() && folder[pos] != '/')
            continue;
        if (::mkdir(folder.substr(0, pos).c_str(), 0700) != 0 && errno != EEXIST)
            break;  // the check below says why
    }
    struct stat st {};
    std::string why;
    if (::lstat(folder.c_str(), &st) != 0)
        why = std::strerror(errno);
    else if (!S_ISDIR(st.st_mode))
        why = "not a folder";
    else if (st.st_uid != ::geteuid())
        why = "the folder belongs to another user";
    else if ((st.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0)
        why = std::strerror(errno);
    if (why.empty())
        return folder;
    if (error)
        *error = folder + ": " + why;
    return {};
}

std::unique_ptr<NamedMutex> NamedMutex::TryAcquire(const std::string& name, std::string* error)
{
    std::string folderError;
    const std::string folder = LockFolder(&folderError);
    if (folder.empty()) {
        if (error)
            *error = folderError;
        return nullptr;
    }
    return TryAcquire(name, folder, error);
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

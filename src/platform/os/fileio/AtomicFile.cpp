#include "platform/os/fileio/AtomicFile.h"

#include "platform/os/fileio/Fd.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace quillet::fileio {

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string ResolveLinks(std::string path)
{
    for (int hops = 0; hops < 40; ++hops) {  // the kernel's own limit
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        std::string target(PATH_MAX, '\0');
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n < 0) return {};
        target.resize(static_cast<std::size_t>(n));
        path = target.starts_with('/') ? target : FolderOf(path) + "/" + target;
    }
    errno = ELOOP;
    return {};
}

bool WriteAll(int fd, std::string_view data)
{
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool ReplaceFile(const std::string& target, mode_t mode, const std::function<bool(int fd)>& fill)
{
    const std::string base = target.substr(target.find_last_of('/') + 1);
    std::string tmpl = FolderOf(target) + "/." + base + ".XXXXXX";
    Fd tmp(::mkostemp(tmpl.data(), O_CLOEXEC));
    if (tmp.get() < 0) return false;
    bool ok = ::fchmod(tmp.get(), mode) == 0 && fill(tmp.get()) && ::fsync(tmp.get()) == 0;
    ok = ::close(tmp.release()) == 0 && ok;
    if (!ok || ::rename(tmpl.c_str(), target.c_str()) != 0) {
        const int saved = errno;
        ::unlink(tmpl.c_str());
        errno = saved;
        return false;
    }
    // The new name lasts a crash only once its folder is synced. The file is in place whatever
    // this says, so a folder that cannot be synced does not fail the write.
    Fd folder(::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0)
        ::fsync(folder.get());
    return true;
}

bool WriteFileAtomically(const std::string& path, mode_t newMode, const std::function<bool(int fd)>& fill)
{
    const std::string target = ResolveLinks(path);
    if (target.empty()) return false;
    struct stat st {};
    mode_t mode = newMode;
    if (::stat(target.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
            return false;
        }
        mode = st.st_mode & 07777;
    } else if (errno != ENOENT) {
        return false;
    }
    return ReplaceFile(target, mode, fill);
}

bool WriteFileAtomically(const std::string& path, std::string_view data, mode_t newMode)
{
    return WriteFileAtomically(path, newMode, [&](int fd) { return WriteAll(fd, data); });
}

}  // namespace quillet::fileio

#include "platform/ini/IniFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/fileio/Fd.h"
#include "platform/ini/TextEncoding.h"

namespace quillet::ini {

namespace {

using fileio::Fd;

bool WriteAll(int fd, const std::string& data)
{
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string FolderOf(const std::string& path)
{
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// The file a write must replace: symbolic links are followed to what they name, also when
// that does not exist yet, so the link itself is never replaced. Empty (errno set) for a
// loop or a link that cannot be read.
std::string ResolveTarget(std::string path)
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

// Root could write anything; a file that grants writing to nobody is still meant to stay.
bool MayWrite(const std::string& path, const struct stat& st)
{
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        errno = EACCES;
        return false;
    }
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

}  // namespace

ReadStatus IniFile::Read(const std::string& path, IniDocument& doc)
{
    std::string bytes;
    const ReadStatus status = fileio::ReadRegularFile(path, kMaxFileBytes, bytes);
    doc = status == ReadStatus::Ok ? IniDocument::Parse(DecodeFileText(bytes)) : IniDocument();
    return status;
}

IniDocument IniFile::Load(const std::string& path)
{
    IniDocument doc;
    Read(path, doc);
    return doc;
}

bool IniFile::Update(const std::string& path, const std::function<void(IniDocument&)>& edit)
{
    const std::string target = ResolveTarget(path);
    if (target.empty()) return false;
    const std::string folder = FolderOf(target);
    // The lock sits on the folder: the file itself is replaced by rename, so a lock on it
    // would guard the old inode only, and a separate lock file would litter the folder.
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0) return false;
    while (::flock(dir.get(), LOCK_EX) != 0)
        if (errno != EINTR) return false;

    std::string bytes;
    struct stat st {};
    const ReadStatus r = fileio::ReadRegularFile(target, kMaxFileBytes, bytes, &st);
    if (r == ReadStatus::Failed) return false;  // never overwrite what we could not read
    if (r == ReadStatus::Ok && !MayWrite(target, st)) return false;
    const mode_t mode = r == ReadStatus::Ok ? st.st_mode & 07777 : 0644;
    IniDocument doc = r == ReadStatus::Ok ? IniDocument::Parse(DecodeFileText(bytes)) : IniDocument();
    edit(doc);
    const std::string text = doc.Serialize();

    std::string base = target.substr(target.find_last_of('/') + 1);
    std::string tmpl = folder + "/." + base + ".XXXXXX";
    Fd tmp(::mkostemp(tmpl.data(), O_CLOEXEC));
    if (tmp.get() < 0) return false;
    bool ok = ::fchmod(tmp.get(), mode) == 0 && WriteAll(tmp.get(), text) && ::fsync(tmp.get()) == 0;
    ok = ::close(tmp.release()) == 0 && ok;
    if (!ok || ::rename(tmpl.c_str(), target.c_str()) != 0) {
        const int saved = errno;
        ::unlink(tmpl.c_str());
        errno = saved;
        return false;
    }
    return true;  // the folder's lock is released when `dir` closes
}
int32_t GetProfileInt(const std::string& path, std::string_view section, std::string_view key,
                      int32_t defaultValue)
{
    return IniFile::Load(path).GetInt(section, key, defaultValue);
}

std::string GetProfileString(const std::string& path, std::string_view section, std::string_view key,
                             std::string_view defaultValue, std::size_t maxChars)
{
    return IniFile::Load(path).GetString(section, key, defaultValue, maxChars);
}

bool GetProfileStruct(const std::string& path, std::string_view section, std::string_view key,
                      void* data, std::size_t size)
{
    return IniFile::Load(path).GetStruct(section, key, data, size);
}

bool WriteProfileString(const std::string& path, std::string_view section, std::string_view key,
                        std::string_view value)
{
    return IniFile::Update(path, [&](IniDocument& d) { d.SetString(section, key, value); });
}

bool WriteProfileInt(const std::string& path, std::string_view section, std::string_view key,
                     int32_t value)
{
    return IniFile::Update(path, [&](IniDocument& d) { d.SetInt(section, key, value); });
}

bool WriteProfileStruct(const std::string& path, std::string_view section, std::string_view key,
                        const void* data, std::size_t size)
{
    return IniFile::Update(path, [&](IniDocument& d) { d.SetStruct(section, key, data, size); });
}

}  // namespace quillet::ini

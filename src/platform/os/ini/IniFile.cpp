#include "platform/os/ini/IniFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/os/fileio/AtomicFile.h"
#include "platform/os/fileio/Fd.h"
#include "platform/os/ini/TextEncoding.h"

namespace quillet::ini {

namespace {

using fileio::Fd;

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
    const std::string target = fileio::ResolveLinks(path);
    if (target.empty()) return false;
    const std::string folder = fileio::FolderOf(target);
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

    // The folder's lock is released when `dir` closes, after the rename.
    return fileio::ReplaceFile(target, mode, [&](int fd) { return fileio::WriteAll(fd, text); });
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

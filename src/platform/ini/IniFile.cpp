#include "platform/ini/IniFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>

#include "platform/ini/TextEncoding.h"

namespace quillet::ini {

namespace {

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() { if (fd_ >= 0) ::close(fd_); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    int release() { int f = fd_; fd_ = -1; return f; }
private:
    int fd_;
};

enum class ReadResult { Ok, Missing, Failed };

// Reads a whole file; a file that is too large counts as unreadable.
ReadResult ReadFileBytes(const std::string& path, std::string& out, mode_t* mode = nullptr)
{
    // Non-blocking, so a named pipe in place of the file cannot stall the open.
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<std::size_t>(st.st_size) > IniFile::kMaxFileBytes)
        return ReadResult::Failed;
    if (mode) *mode = st.st_mode & 07777;
    out.clear();
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return ReadResult::Failed;
        if (n == 0) break;
        out.append(buf, static_cast<std::size_t>(n));
        if (out.size() > IniFile::kMaxFileBytes) return ReadResult::Failed;
    }
    return ReadResult::Ok;
}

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

// A symbolic link is followed, so the file it points at is the one replaced.
std::string ResolveTarget(const std::string& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char buf[PATH_MAX];
        if (::realpath(path.c_str(), buf)) return buf;
    }
    return path;
}

std::string FolderOf(const std::string& path)
{
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

IniDocument IniFile::Load(const std::string& path)
{
    std::string bytes;
    if (ReadFileBytes(path, bytes) != ReadResult::Ok) return IniDocument();
    return IniDocument::Parse(DecodeFileText(bytes));
}

bool IniFile::Update(const std::string& path, const std::function<void(IniDocument&)>& edit)
{
    const std::string target = ResolveTarget(path);
    const std::string folder = FolderOf(target);
    // The lock sits on the folder: the file itself is replaced by rename, so a lock on it
    // would guard the old inode only, and a separate lock file would litter the folder.
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0) return false;
    while (::flock(dir.get(), LOCK_EX) != 0)
        if (errno != EINTR) return false;

    std::string bytes;
    mode_t mode = 0644;
    ReadResult r = ReadFileBytes(target, bytes, &mode);
    if (r == ReadResult::Failed) return false;  // never overwrite what we could not read
    IniDocument doc = r == ReadResult::Ok ? IniDocument::Parse(DecodeFileText(bytes)) : IniDocument();
    edit(doc);
    const std::string text = doc.Serialize();

    std::string base = target.substr(target.find_last_of('/') + 1);
    std::string tmpl = folder + "/." + base + ".XXXXXX";
    Fd tmp(::mkostemp(tmpl.data(), O_CLOEXEC));
    if (tmp.get() < 0) return false;
    bool ok = ::fchmod(tmp.get(), mode) == 0 && WriteAll(tmp.get(), text) && ::fsync(tmp.get()) == 0;
    ok = ::close(tmp.release()) == 0 && ok;
    if (!ok || ::rename(tmpl.c_str(), target.c_str()) != 0) {
        ::unlink(tmpl.c_str());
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

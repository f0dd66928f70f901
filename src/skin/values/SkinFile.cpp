#include "skin/values/SkinFile.h"

#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <mutex>

#include "platform/os/ini/IniFile.h"
#include "skin/values/SkinPath.h"

namespace quillet::skin {

namespace {

struct ActiveFile {
    std::mutex mutex;
    std::string path;
    bool chosen = false;
};

ActiveFile& Active()
{
    static ActiveFile active;
    return active;
}

// Every lookup must see the file as it is now, but parsing it for each of the many values a
// paint reads is slow; the parsed file is kept while the file's identity, size and times stay.
struct ParsedFile {
    std::string path;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = -1;
    timespec mtime{};
    timespec ctime{};
    std::shared_ptr<const ini::IniDocument> doc;
};

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// File times tick coarsely (a few milliseconds, seconds on some file systems): a file changed
// just now may change again, at the same size, without its times moving. Such a file is
// read afresh each time until it has stood still for a while.
constexpr time_t kSettledSeconds = 3;

bool Settled(const struct stat& st)
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return st.st_ctim.tv_sec + kSettledSeconds < now.tv_sec && st.st_mtim.tv_sec + kSettledSeconds < now.tv_sec;
}

std::shared_ptr<const ini::IniDocument> Document(const std::string& path)
{
    static std::mutex mutex;
    static ParsedFile cached;
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return std::make_shared<ini::IniDocument>();
    std::lock_guard lock(mutex);
    if (cached.doc && cached.path == path && cached.dev == st.st_dev && cached.ino == st.st_ino &&
        cached.size == st.st_size && SameTime(cached.mtime, st.st_mtim) && SameTime(cached.ctime, st.st_ctim))
        return cached.doc;
    auto doc = std::make_shared<const ini::IniDocument>(ini::IniFile::Load(path));
    if (Settled(st)) cached = ParsedFile{path, st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim, doc};
    return doc;
}

}  // namespace

std::string_view SkinFileName(int32_t lanId)
{
    return lanId == 1 ? "Lan/skin_En.ini" : "Lan/skin_Cs.ini";
}

std::string SelectSkinLanguage(int32_t lanId)
{
    std::string path = SkinPath(SkinFileName(lanId));
    SetSkinFile(path);
    return path;
}

std::string SkinFile()
{
    {
        std::lock_guard lock(Active().mutex);
        if (Active().chosen) return Active().path;
    }
    return SkinPath(SkinFileName(1));
}

void SetSkinFile(const std::string& path)
{
    std::lock_guard lock(Active().mutex);
    Active().path = path;
    Active().chosen = !path.empty();
}

std::string ReadSkinValue(const std::string& file, std::string_view section, std::string_view key)
{
    return Document(file)->GetString(section, key, "", ini::IniDocument::kMaxStringChars);
}

std::string ReadSkinValue(std::string_view section, std::string_view key)
{
    return ReadSkinValue(SkinFile(), section, key);
}

std::string FunctionText(uint32_t id)
{
    char key[16];
    std::snprintf(key, sizeof key, "%X", static_cast<unsigned>(id));
    return ReadSkinValue("FUNC_STRING", key);
}

std::string SkinFontFace()
{
    return Document(SkinFile())->GetString("GLOBAL", "FONT", "Segoe UI", ini::IniDocument::kMaxStringChars);
}

}  // namespace quillet::skin

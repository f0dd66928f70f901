#include "skin/values/SkinPath.h"

#include <dirent.h>
#include <sys/stat.h>

#include <mutex>

#include "platform/os/paths/Paths.h"

namespace quillet::skin {

namespace {

std::mutex& RootMutex()
{
    static std::mutex m;
    return m;
}

std::string& RootOverride()
{
    static std::string root;
    return root;
}

bool EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

bool Exists(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// The entry of folder whose name matches component without regard to case; the first in
// directory order wins when several do, an exact match always wins.
std::string MatchEntry(const std::string& folder, std::string_view component)
{
    std::string exact = folder + "/" + std::string(component);
    if (Exists(exact)) return std::string(component);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return std::string(component);
    std::string found(component);
    while (dirent* e = ::readdir(dir)) {
        if (EqualNoCase(e->d_name, component)) {
            found = e->d_name;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

}  // namespace

std::string ResolveCaseInsensitive(const std::string& base, std::string_view relative)
{
    std::string path = base;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    std::size_t pos = 0;
    while (pos <= relative.size()) {
        std::size_t end = relative.find_first_of("/\\", pos);
        if (end == std::string_view::npos) end = relative.size();
        std::string_view component = relative.substr(pos, end - pos);
        if (!component.empty() && component != ".") {
            std::string name = component == ".." ? std::string("..") : MatchEntry(path, component);
            path += (path == "/" ? "" : "/") + name;
        }
        pos = end + 1;
    }
    return path;
}

std::string SkinRoot()
{
    std::lock_guard lock(RootMutex());
    return RootOverride().empty() ? paths::ProgramFolder() : RootOverride();
}

void SetSkinRoot(const std::string& folder)
{
    std::lock_guard lock(RootMutex());
    RootOverride() = folder;
}

std::string SkinPath(std::string_view relative)
{
    return ResolveCaseInsensitive(SkinRoot(), relative);
}

}  // namespace quillet::skin

#include "platform/os/paths/Paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>

namespace quillet::paths {

namespace {

std::string EnvOr(const char* name, const std::string& fallback)
{
    const char* v = std::getenv(name);
    // XDG says relative paths in these variables are invalid and must be ignored.
    if (v && *v == '/') return v;
    return fallback;
}

// Reads NAME="value" from user-dirs.dirs, expanding a leading $HOME.
std::string UserDir(const char* name, const std::string& fallback)
{
    std::ifstream in(EnvOr("XDG_CONFIG_HOME", HomeFolder() + "/.config") + "/user-dirs.dirs");
    std::string line;
    const std::string prefix = std::string(name) + "=\"";
    while (std::getline(in, line)) {
        if (line.rfind(prefix, 0) != 0) continue;
        std::string value = line.substr(prefix.size());
        std::size_t q = value.rfind('"');
        if (q == std::string::npos) continue;
        value.resize(q);
        if (value.rfind("$HOME", 0) == 0) value = HomeFolder() + value.substr(5);
        if (!value.empty() && value.front() == '/') return value;
    }
    return fallback;
}

}  // namespace

std::string HomeFolder()
{
    if (const char* h = std::getenv("HOME"); h && *h) return h;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/";
}

std::string StoreFolder()
{
    return EnvOr("XDG_CONFIG_HOME", HomeFolder() + "/.config") + "/Norvale/Quillet";
}

std::string SettingsFilePath() { return StoreFolder() + "/Quillet"; }
std::string MacroStorePath() { return StoreFolder() + "/MacroSetting"; }
std::string RecoilStorePath() { return StoreFolder() + "/BulletSetting"; }

bool EnsureStoreFolder()
{
    const std::string folder = StoreFolder();
    for (std::size_t pos = 1; pos <= folder.size(); ++pos) {
        if (pos != folder.size() && folder[pos] != '/') continue;
        std::string level = folder.substr(0, pos);
        if (::mkdir(level.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    struct stat st {};
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string DesktopFolder() { return UserDir("XDG_DESKTOP_DIR", HomeFolder() + "/Desktop"); }
std::string PicturesFolder() { return UserDir("XDG_PICTURES_DIR", HomeFolder() + "/Pictures"); }

std::string TraceFolder()
{
    return EnvOr("XDG_STATE_HOME", HomeFolder() + "/.local/state") + "/Norvale/Quillet/LOG";
}

std::string RuntimeFolder() { return EnvOr("XDG_RUNTIME_DIR", "/tmp"); }

std::string ProgramFolder()
{
    char buf[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    std::string exe(buf, static_cast<std::size_t>(n));
    std::size_t slash = exe.find_last_of('/');
    return slash == 0 ? "/" : exe.substr(0, slash);
}

}  // namespace quillet::paths

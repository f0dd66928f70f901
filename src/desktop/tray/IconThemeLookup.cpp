#include "desktop/tray/IconThemeLookup.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <system_error>
#include <vector>

namespace quillet::platform {

namespace {

std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::vector<std::filesystem::path> IconFolders()
{
    std::vector<std::filesystem::path> folders;
    const std::string home = Env("HOME");
    const std::string dataHome = Env("XDG_DATA_HOME");
    if (!dataHome.empty())
        folders.emplace_back(std::filesystem::path(dataHome) / "icons");
    else if (!home.empty())
        folders.emplace_back(std::filesystem::path(home) / ".local/share/icons");
    if (!home.empty())
        folders.emplace_back(std::filesystem::path(home) / ".icons");
    std::string dataDirs = Env("XDG_DATA_DIRS");
    if (dataDirs.empty())
        dataDirs = "/usr/local/share:/usr/share";
    std::istringstream list(dataDirs);
    for (std::string dir; std::getline(list, dir, ':');)
        if (!dir.empty())
            folders.emplace_back(std::filesystem::path(dir) / "icons");
    return folders;
}

bool HasFile(const std::filesystem::path& folder, const std::string& name)
{
    std::error_code error;
    return std::filesystem::is_regular_file(folder / (name + ".svg"), error) ||
           std::filesystem::is_regular_file(folder / (name + ".png"), error);
}

}  // namespace

bool IconThemeHas(const std::string& name)
{
    namespace fs = std::filesystem;
    std::error_code error;
    for (const fs::path& icons : IconFolders()) {
        for (fs::directory_iterator theme(icons, error), end; !error && theme != end; theme.increment(error)) {
            if (!theme->is_directory(error))
                continue;
            for (fs::directory_iterator first(theme->path(), error); !error && first != end; first.increment(error)) {
                if (!first->is_directory(error))
                    continue;
                for (fs::directory_iterator second(first->path(), error); !error && second != end;
                     second.increment(error)) {
                    if (second->is_directory(error) && HasFile(second->path(), name))
                        return true;
                }
                error.clear();
            }
            error.clear();
        }
        error.clear();
    }
    return false;
}

}  // namespace quillet::platform

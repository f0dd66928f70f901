#include "cli/SettingsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "platform/os/ini/IniFile.h"
#include "platform/os/locale/DesktopLanguage.h"
#include "platform/os/paths/Paths.h"
#include "profile/ProfileStore.h"

namespace quillet::cli {

bool CheckReadable(const std::string& path, const char* what)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);  // a pipe must not stall it
    if (fd < 0) {
        Fail(std::string("cannot read ") + what + " " + path + ": " + std::strerror(errno));
        return false;
    }
    struct stat st {};
    bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    if (!regular) {
        Fail(std::string("cannot read ") + what + " " + path + ": not a regular file");
        return false;
    }
    if (static_cast<std::size_t>(st.st_size) > ini::IniFile::kMaxFileBytes) {
        Fail(std::string("cannot read ") + what + " " + path + ": " + std::strerror(EFBIG));
        return false;
    }
    return true;
}

int WriteFailed(const std::string& what, const std::string& path)
{
    const int reason = errno;
    return Fail("cannot write " + what + " " + path + ": " + (reason ? std::strerror(reason) : "reason unknown"));
}

std::optional<SettingsFile> OpenSettingsFile(const CliArgs& args, Access access)
{
    SettingsFile f;
    if (auto file = args.value("--file")) {
        f.path = *file;
        if (!CheckReadable(f.path, "settings file")) return std::nullopt;
    } else {
        f.path = paths::SettingsFilePath();
        struct stat st {};
        if (::stat(f.path.c_str(), &st) == 0) {
            if (!CheckReadable(f.path, "settings file")) return std::nullopt;
        } else if (access == Access::Read) {
            std::cerr << "quilletctl: no settings file at " << f.path << " yet; showing the defaults\n";
        } else if (!paths::EnsureStoreFolder()) {
            Fail("cannot create the settings folder " + paths::StoreFolder() + ": " + std::strerror(errno));
            return std::nullopt;
        }
    }
    if (!LoadStore(f.path, f.image, language::DesktopLanguageId())) {
        Fail("cannot read settings file " + f.path + ": " + std::strerror(errno));
        return std::nullopt;
    }
    return f;
}

std::optional<int> ParseSlot(const std::string& text, const StoreImage& image)
{
    auto slot = CliArgs::ParseInt(text);
    const int count = image.global.profileCount;
    if (!slot || *slot < 0 || *slot >= count) {
        Fail("profile '" + text + "' does not exist: the settings file has profiles 0 to " +
             std::to_string(count - 1));
        return std::nullopt;
    }
    return slot;
}

}  // namespace quillet::cli

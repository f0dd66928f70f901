#include "profile/ProfileExchange.h"

#include <algorithm>
#include <cerrno>

#include "platform/os/ini/IniFile.h"
#include "platform/os/ini/IniValue.h"
#include "profile/ProfileStore.h"

namespace quillet {

std::string ImportNameFromFile(const std::string& path)
{
    std::string name = path.substr(path.find_last_of('/') + 1);
    if (name.size() >= 4 && ini::ToLowerAscii(name.substr(name.size() - 4)) == ".ini")
        name.resize(name.size() - 4);
    return ini::TruncateChars(name, kNameWidth - 1);
}

std::string MakeUniqueProfileName(const StoreImage& image, int slot, const std::string& base)
{
    const int count = std::clamp<int>(image.global.profileCount, 0, kProfileSlots);
    std::string name = base;
    int n = 0;
    for (int i = 0; i < count; ++i) {
        if (i != slot && image.profiles[i].name == name) {
            name = base + "(" + std::to_string(++n) + ")";
            i = -1;  // scan again from the first slot
        }
    }
    // A suffix can push a long name past the field; cut the base, keep the suffix.
    if (name.size() > base.size()) {
        std::string suffix = name.substr(base.size());
        std::string cut = ini::TruncateChars(base, kNameWidth - 1 - suffix.size());
        if (cut != base) return MakeUniqueProfileName(image, slot, cut);
    }
    return name;
}

bool ExportProfile(const std::string& file, const ProfileSettings& profile)
{
    return ini::IniFile::Update(file, [&](ini::IniDocument& doc) {
        doc = ini::IniDocument();
        WriteProfile(doc, profile, 0, true);
    });
}

fileio::FileResult ImportProfile(const std::string& settingsPath, StoreImage& image, int slot, const std::string& file)
{
    if (slot < 0 || slot >= kProfileSlots) return {settingsPath, EINVAL};
    // A file that cannot be read must not arrive as a profile of defaults.
    ini::IniDocument doc;
    switch (ini::IniFile::Read(file, doc)) {
    case ini::ReadStatus::Missing: return {file, ENOENT};
    case ini::ReadStatus::Failed: return fileio::FileResult::Of(false, file);
    case ini::ReadStatus::Ok: break;
    }
    ProfileSettings imported;
    ReadProfile(doc, 0, true, imported);
    ValidateProfile(imported, false);
    image.profiles[slot] = std::move(imported);
    image.profiles[slot].name = MakeUniqueProfileName(image, slot, ImportNameFromFile(file));
    image.global.order[slot] = slot;
    const bool written = ini::IniFile::Update(settingsPath, [&](ini::IniDocument& doc) {
        WriteProfile(doc, image.profiles[slot], slot, false);
        WriteGlobalSettings(doc, image.global);
    });
    return fileio::FileResult::Of(written, settingsPath);
}

}  // namespace quillet

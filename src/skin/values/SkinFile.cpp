#include "skin/values/SkinFile.h"

#include <cstdio>
#include <mutex>

#include "platform/ini/IniFile.h"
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
    return ini::GetProfileString(file, section, key, "", ini::IniDocument::kMaxStringChars);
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
    return ini::GetProfileString(SkinFile(), "GLOBAL", "FONT", "Segoe UI", ini::IniDocument::kMaxStringChars);
}

}  // namespace quillet::skin

#include "profile/ProfileFields.h"

namespace quillet {

namespace {

std::string Numbered(const char* base, int i) { return base + std::to_string(i); }

ProfileField Int(std::string key, int32_t& v, int32_t def, int32_t min, int32_t max, int32_t fallback)
{
    ProfileField f{ProfileField::Kind::Int, std::move(key)};
    f.number = &v;
    f.defaultValue = def;
    f.min = min;
    f.max = max;
    f.fallback = fallback;
    return f;
}

ProfileField Colour(std::string key, int32_t& v, int32_t def)
{
    ProfileField f{ProfileField::Kind::Colour, std::move(key)};
    f.number = &v;
    f.defaultValue = def;
    return f;
}

ProfileField Text(std::string key, std::string& v, std::size_t width)
{
    ProfileField f{ProfileField::Kind::Text, std::move(key)};
    f.text = &v;
    f.width = width;
    return f;
}

}  // namespace

std::vector<ProfileField> FieldsOf(ProfileSettings& p)
{
    std::vector<ProfileField> f;
    f.reserve(96);
    f.push_back(Int("GroupID", p.group, 0, 0, 20, 0));
    f.push_back(Text("Profil_Name", p.name, kNameWidth));
    f.push_back(Int("DPI_Cur", p.dpiCurrent, 3, 0, 7, 3));
    for (int i = 0; i < kStageCount; ++i)
        f.push_back(Colour(Numbered("DPI_Color", i), p.dpiColor[i], kDefaultDpiColors[i]));
    for (int i = 0; i < kStageCount; ++i)
        f.push_back(Int(Numbered("DPI_Value", i), p.dpiValue[i], kDefaultDpiValues[i], 0, 8,
                        kDefaultDpiValues[i]));
    f.push_back(Int("POLLRATE_VALUE", p.pollRate, 2, 0, 3, 2));
    f.push_back(Int("Enable_light", p.lightOn, 1, 0, 1, 1));
    f.push_back(Int("Cycle_enable", p.cycleEnabled, 0, 0, 1, 0));
    f.push_back(Int("light_type", p.lightType, 0, 0, 6, 0));
    for (int i = 0; i < kStageCount; ++i)
        f.push_back(Colour(Numbered("light_Color", i), p.lightColor[i], 255));
    for (int i = 0; i < kStageCount; ++i)
        f.push_back(Colour(Numbered("light_Cycle", i), p.cycleColor[i], kDefaultCycleColors[i]));
    f.push_back(Int("light_bright_colorID", p.brightColorId, 0, 0, 6, 0));
    f.push_back(Int("light_bright", p.brightness, 5, 0, 5, 5));
    f.push_back(Int("light_speed", p.lightSpeed, 3, 1, 5, 3));
    f.push_back(Int("lift_height", p.liftHeight, 0, 0, 3, 0));
    f.push_back(Int("DBClick_Speed", p.doubleClickSpeed, 4, 1, 10, 4));
    f.push_back(Int("Scroll_Speed", p.scrollSpeed, 3, 1, 10, 3));
    f.push_back(Int("Mouse_Speed", p.mouseSpeed, 5, 1, 10, 5));
    f.push_back(Int("scroll_page", p.scrollPage, 0, 0, 1, 0));
    f.push_back(Int("mouse_enhance", p.mouseEnhance, 0, 0, 1, 0));
    f.push_back(Int("GamingMode", p.gamingMode, 0, 0, 1, 0));
    f.push_back(Text("SYNCFilesPath", p.syncFilesPath, kPathWidth));
    for (int i = 0; i < kButtonCount; ++i)
        f.push_back(Text(Numbered("ExePath", i), p.exePath[i], kPathWidth));
    for (int i = 0; i < kButtonCount; ++i)
        f.push_back(Text(Numbered("ExeName", i), p.exeName[i], kPathWidth));
    for (int i = 0; i < kButtonCount; ++i) {
        ProfileField b{ProfileField::Kind::Button, Numbered("ButtonAssigned", i)};
        b.button = &p.buttons[i];
        f.push_back(std::move(b));
    }
    return f;
}

}  // namespace quillet

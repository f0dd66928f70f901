#include "profile/ProfileStore.h"

#include <algorithm>
#include <cstring>

#include "platform/os/ini/IniFile.h"
#include "platform/os/ini/IniValue.h"
#include "profile/ProfileFields.h"

namespace quillet {

namespace {

constexpr const char* kSetting = "Setting";

bool InRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// Loops over the profile count must stay inside the six slots whatever the file says.
int SlotsFor(int32_t count) { return std::clamp<int32_t>(count, 0, kProfileSlots); }

// A count below one becomes one, so slot 0 and its order entry are read whatever the count:
// left unread, the next save would write defaults over the first profile.
int SlotsRead(int32_t count) { return std::clamp<int32_t>(count, 1, kProfileSlots); }

}  // namespace

void ReadGlobalSettings(const ini::IniDocument& doc, GlobalSettings& g)
{
    g.profileCount = doc.GetInt(kSetting, "Totle", 6);
    g.current = doc.GetInt(kSetting, "Current", 0);
    g.active = doc.GetInt(kSetting, "Active", 0);
    g.trayIconShown = doc.GetInt(kSetting, "Show_TrayIcon", 1);
    g.osdEnabled = doc.GetInt(kSetting, "Show_OSD", 1);
    g.language = doc.GetInt(kSetting, "lan_id", 0);
    g.backgroundPath = doc.GetString(kSetting, "BGFilesPath", "", kPathWidth - 1);
    for (int i = 0; i < SlotsRead(g.profileCount); ++i)
        g.order[i] = doc.GetInt(kSetting, std::to_string(i), i);
}

void WriteGlobalSettings(ini::IniDocument& doc, const GlobalSettings& g)
{
    doc.SetInt(kSetting, "Totle", g.profileCount);
    doc.SetInt(kSetting, "Current", g.current);
    doc.SetInt(kSetting, "Active", g.active);
    doc.SetInt(kSetting, "Show_TrayIcon", g.trayIconShown);
    doc.SetInt(kSetting, "Show_OSD", g.osdEnabled);
    doc.SetInt(kSetting, "lan_id", g.language);
    doc.SetString(kSetting, "BGFilesPath", g.backgroundPath);
    for (int i = 0; i < SlotsFor(g.profileCount); ++i) doc.SetInt(kSetting, std::to_string(i), g.order[i]);
}

bool WriteGlobalSettings(const std::string& path, const GlobalSettings& g)
{
    return ini::IniFile::Update(path, [&](ini::IniDocument& d) { WriteGlobalSettings(d, g); });
}

std::string ProfileSectionName(int section, bool unnumbered)
{
    return unnumbered ? "ProfileSetting" : "Profile" + std::to_string(section) + "Setting";
}

void ReadProfile(const ini::IniDocument& doc, int section, bool unnumbered, ProfileSettings& profile)
{
    const std::string name = ProfileSectionName(section, unnumbered);
    ProfileSettings p;  // read into a copy, handed over as a unit
    for (ProfileField& f : FieldsOf(p)) {
        switch (f.kind) {
        case ProfileField::Kind::Int:
        case ProfileField::Kind::Colour:
            *f.number = doc.GetInt(name, f.key, f.defaultValue);
            break;
        case ProfileField::Kind::Text:
            *f.text = doc.GetString(name, f.key, "", f.width - 1);
            break;
        case ProfileField::Kind::Button:
            // An absent or rejected value leaves an all-zero record, which validation
            // turns into the factory state of the slot.
            std::memset(static_cast<void*>(f.button), 0, sizeof(ButtonAssignment));
            doc.GetStruct(name, f.key, f.button, sizeof(ButtonAssignment));
            break;
        }
    }
    profile = std::move(p);
}

void ReadProfile(const std::string& path, int section, bool unnumbered, ProfileSettings& profile)
{
    ReadProfile(ini::IniFile::Load(path), section, unnumbered, profile);
}

void WriteProfile(ini::IniDocument& doc, const ProfileSettings& p, int section, bool unnumbered)
{
    const std::string s = ProfileSectionName(section, unnumbered);
    doc.SetInt(s, "GroupID", p.group);
    doc.SetInt(s, "DPI_Cur", p.dpiCurrent);
    for (int i = 0; i < kStageCount; ++i) {
        doc.SetInt(s, "DPI_Value" + std::to_string(i), p.dpiValue[i]);
        doc.SetInt(s, "DPI_Color" + std::to_string(i), p.dpiColor[i]);
    }
    doc.SetInt(s, "POLLRATE_VALUE", p.pollRate);
    doc.SetInt(s, "Enable_light", p.lightOn);
    doc.SetInt(s, "Cycle_enable", p.cycleEnabled);
    doc.SetInt(s, "light_type", p.lightType);
    doc.SetInt(s, "light_bright", p.brightness);
    doc.SetInt(s, "light_speed", p.lightSpeed);
    doc.SetInt(s, "light_bright_colorID", p.brightColorId);
    doc.SetInt(s, "lift_height", p.liftHeight);
    doc.SetInt(s, "GamingMode", p.gamingMode);
    for (int i = 0; i < kStageCount; ++i) doc.SetInt(s, "light_Color" + std::to_string(i), p.lightColor[i]);
    for (int i = 0; i < kStageCount; ++i) doc.SetInt(s, "light_Cycle" + std::to_string(i), p.cycleColor[i]);
    doc.SetInt(s, "DBClick_Speed", p.doubleClickSpeed);
    doc.SetInt(s, "Scroll_Speed", p.scrollSpeed);
    doc.SetInt(s, "scroll_page", p.scrollPage);
    doc.SetInt(s, "Mouse_Speed", p.mouseSpeed);
    doc.SetInt(s, "mouse_enhance", p.mouseEnhance);
    doc.SetString(s, "Profil_Name", p.name);
    doc.SetString(s, "SYNCFilesPath", p.syncFilesPath);
    for (int i = 0; i < kButtonCount; ++i) {
        doc.SetString(s, "ExePath" + std::to_string(i), p.exePath[i]);
        doc.SetString(s, "ExeName" + std::to_string(i), p.exeName[i]);
        doc.SetStruct(s, "ButtonAssigned" + std::to_string(i), &p.buttons[i], sizeof(ButtonAssignment));
    }
}

bool WriteProfile(const std::string& path, const ProfileSettings& p, int section, bool unnumbered)
{
    return ini::IniFile::Update(path, [&](ini::IniDocument& d) { WriteProfile(d, p, section, unnumbered); });
}

bool ValidateGlobalSettings(StoreImage& image)
{
    GlobalSettings& g = image.global;
    bool changed = false;
    auto fix = [&](int32_t& v, bool ok, int32_t value) {
        if (!ok) {
            v = value;
            changed = true;
        }
    };
    fix(g.profileCount, InRange(g.profileCount, 1, kProfileSlots), 1);
    fix(g.current, InRange(g.current, 0, g.profileCount - 1), 0);
    fix(g.active, InRange(g.active, 0, g.profileCount - 1), 0);
    fix(g.language, InRange(g.language, 0, 1), 0);
    fix(g.trayIconShown, InRange(g.trayIconShown, 0, 1), 1);
    fix(g.osdEnabled, InRange(g.osdEnabled, 0, 1), 1);
    for (int i = 0; i < g.profileCount; ++i) {
        fix(g.order[i], InRange(g.order[i], 0, kProfileSlots - 1), 0);
        changed = ValidateProfile(image.profiles[i], false) || changed;
    }
    return changed;
}

bool ValidateProfile(ProfileSettings& profile, bool factoryReset)
{
    bool changed = false;
    for (ProfileField& f : FieldsOf(profile)) {
        if (f.kind == ProfileField::Kind::Int && !f.InRange(*f.number)) {
            *f.number = f.fallback;
            changed = true;
        }
    }
    if (factoryReset) {
        profile.dpiColor = kDefaultDpiColors;
        profile.lightColor = kFactoryLightColors;
        profile.cycleColor = kDefaultCycleColors;
    }
    for (int i = 0; i < kButtonCount; ++i) {
        ButtonAssignment& b = profile.buttons[i];
        if (factoryReset || !IsValidFunctionCode(b.function)) {
            b = FactoryButton(i);
            changed = true;
        }
    }
    return changed || factoryReset;
}

void ClearProfile(ProfileSettings& p)
{
    for (int32_t* v : {&p.group, &p.dpiCurrent, &p.pollRate, &p.lightOn, &p.lightType, &p.brightness,
                       &p.lightSpeed, &p.liftHeight, &p.doubleClickSpeed, &p.scrollSpeed, &p.scrollPage,
                       &p.mouseSpeed, &p.mouseEnhance})
        *v = -1;
    p.dpiValue.fill(-1);
    p.name.clear();
    p.syncFilesPath.clear();
    for (auto& s : p.exePath) s.clear();
    for (auto& s : p.exeName) s.clear();
    for (int i = 0; i < kButtonCount; ++i) {
        ButtonAssignment b{};
        b.button = static_cast<uint8_t>(i + 1);
        b.function = 0xFF;
        b.source = -1;
        p.buttons[i] = b;
    }
}

void FactoryResetProfile(ProfileSettings& profile)
{
    ClearProfile(profile);
    ValidateProfile(profile, true);
}

void ReadStore(const ini::IniDocument& doc, StoreImage& image)
{
    ReadGlobalSettings(doc, image.global);
    for (int i = 0; i < SlotsRead(image.global.profileCount); ++i)
        ReadProfile(doc, image.global.order[i], false, image.profiles[i]);
}

bool LoadStore(const std::string& path, StoreImage& image, int newFileLanguage)
{
    ini::IniDocument doc;
    const ini::ReadStatus status = ini::IniFile::Read(path, doc);
    if (status == ini::ReadStatus::Failed) return false;
    ReadStore(doc, image);
    if (status == ini::ReadStatus::Missing) image.global.language = newFileLanguage;
    ValidateGlobalSettings(image);
    if (status == ini::ReadStatus::Missing) SaveStore(path, image);  // fails quietly when the folder is missing
    return true;
}

void WriteStore(ini::IniDocument& doc, const StoreImage& image)
{
    WriteGlobalSettings(doc, image.global);
    for (int i = 0; i < SlotsFor(image.global.profileCount); ++i)
        WriteProfile(doc, image.profiles[i], image.global.order[i], false);
}

bool SaveStore(const std::string& path, const StoreImage& image)
{
    return ini::IniFile::Update(path, [&](ini::IniDocument& doc) { WriteStore(doc, image); });
}

bool SameStore(const StoreImage& a, const StoreImage& b)
{
    ini::IniDocument da, db;
    WriteStore(da, a);
    WriteStore(db, b);
    return da.Serialize() == db.Serialize();
}

void WriteStoreChanges(ini::IniDocument& doc, const StoreImage& base, const StoreImage& mine)
{
    ini::IniDocument before, after;
    WriteStore(before, base);
    WriteStore(after, mine);
    after.ForEachValue([&](std::string_view section, std::string_view key, std::string_view value) {
        if (before.RawValue(section, key) != value) doc.SetString(section, key, value);
    });
}

void MergeStoreChanges(const ini::IniDocument& file, const StoreImage& base, StoreImage& mine, StoreImage& fileImage)
{
    ini::IniDocument merged = file;
    WriteStoreChanges(merged, base, mine);
    ReadStore(file, fileImage);
    ValidateGlobalSettings(fileImage);
    ReadStore(merged, mine);
    ValidateGlobalSettings(mine);
}

bool SaveStoreChanges(const std::string& path, const StoreImage& base, StoreImage& mine)
{
    ini::IniDocument merged;
    const bool written = ini::IniFile::Update(path, [&](ini::IniDocument& doc) {
        // A file that went away (or never had settings) gets them all.
        if (doc.HasSection(kSetting)) WriteStoreChanges(doc, base, mine);
        else WriteStore(doc, mine);
        merged = doc;
    });
    if (written) {
        ReadStore(merged, mine);
        ValidateGlobalSettings(mine);
    }
    return written;
}

bool WriteDeviceFlag(const std::string& path, bool present)
{
    return ini::WriteProfileInt(path, kSetting, "Device", present ? 1 : 0);
}

bool WriteCurrentDpiStage(const std::string& path, int section, int stage)
{
    return ini::WriteProfileInt(path, ProfileSectionName(section, false), "DPI_Cur", stage);
}

}  // namespace quillet

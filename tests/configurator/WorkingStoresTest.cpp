#include "DialogFixture.h"

#include <cerrno>
#include <filesystem>

#include "configurator/WorkingStores.h"
#include "macro/MacroStore.h"
#include "platform/os/ini/IniFile.h"
#include "profile/ProfileStore.h"

using namespace quillet;
using namespace quillet::configurator;

namespace {
class WorkingStoresTest : public DialogFixture {};

std::string Repeat(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}
}  // namespace

TEST_F(WorkingStoresTest, OnlyApplyWritesTheCurrentAndActiveProfile)
{
    WorkingStores image(paths());
    image.GetAllSetting();
    ASSERT_EQ(SettingsInt("Setting", "Current"), 0);

    EXPECT_TRUE(image.SelectProfile(3));
    EXPECT_FALSE(image.SelectProfile(3));
    image.currentProfile().dpiCurrent = 5;
    EXPECT_EQ(SettingsInt("Setting", "Current"), 0) << "selecting writes nothing";

    ASSERT_TRUE(image.ApplyProfile());
    EXPECT_EQ(SettingsInt("Setting", "Current"), 3);
    EXPECT_EQ(SettingsInt("Setting", "Active"), 3);
    EXPECT_EQ(SettingsInt("Profile3Setting", "DPI_Cur"), 5);
    EXPECT_EQ(image.saved().global.active, 3);
}

TEST_F(WorkingStoresTest, AFailedWriteNamesTheFileAndLeavesTheSettingsAsTheyWere)
{
    // Each store in turn may not be written; a failed macro store stops the settings too,
    // since the buttons would copy the events the file held before.
    for (const std::string WorkingStores::Paths::*locked : {&WorkingStores::Paths::settings, &WorkingStores::Paths::macros}) {
        const std::string lockedPath = paths().*locked;
        SCOPED_TRACE(lockedPath);
        std::filesystem::remove(settings());
        std::filesystem::remove(paths().macros);
        WorkingStores image(paths());
        image.GetAllSetting();
        WriteFile(paths().macros, "[Setting]\nTotal=0\n");
        std::filesystem::permissions(lockedPath, std::filesystem::perms::owner_read);
        const std::string before = ReadFile(settings());

        image.SelectProfile(2);
        image.currentProfile().dpiCurrent = 4;
        const fileio::FileResult result = image.ApplyProfile();
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(result.failedPath, lockedPath);
        EXPECT_EQ(result.error, EACCES);
        EXPECT_EQ(ReadFile(settings()), before) << "nothing half-applied";
        EXPECT_EQ(image.store().global.active, 0);
        EXPECT_EQ(image.saved().profiles[2].dpiCurrent, ProfileSettings::Defaults().dpiCurrent)
            << "the saved copy is what the file holds";
        EXPECT_EQ(image.currentProfile().dpiCurrent, 4) << "the edit is kept";

        std::filesystem::permissions(lockedPath, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        EXPECT_TRUE(image.ApplyProfile().ok());
        EXPECT_EQ(SettingsInt("Profile2Setting", "DPI_Cur"), 4);
    }
}

TEST_F(WorkingStoresTest, ApplyCopiesTheEventsOfMacroAndOneKeyButtons)
{
    MacroRecord macro;
    macro.number = 3;
    macro.name = "Burst";
    macro.events[0] = MacroEvent{0x04, 0, 1};
    macro.events[1] = MacroEvent{0x04, 0, 0};
    ASSERT_TRUE(MacroStore(paths().macros).AddMacro(3, macro));

    WorkingStores image(paths());
    image.GetAllSetting();
    ASSERT_EQ(image.macros().size(), 1);
    image.currentProfile().buttons[1].function = fn::kMacro;
    image.currentProfile().buttons[1].source = 3;
    image.currentProfile().buttons[2].function = fn::kOneKeyFirst;
    ASSERT_TRUE(image.ApplyProfile());

    StoreImage stored;
    LoadStore(settings(), stored);
    EXPECT_EQ(stored.profiles[0].buttons[1].eventCount, 2);
    EXPECT_EQ(stored.profiles[0].buttons[1].events[0].code, 0x04);
    EXPECT_EQ(stored.profiles[0].buttons[2].eventCount, 3);
}

TEST_F(WorkingStoresTest, RenameRefusesOnlyAnotherProfilesExactName)
{
    WorkingStores image(paths());
    image.GetAllSetting();
    image.FillDefaultNames("Profile");
    image.store().profiles[4].name = "Sniper";
    using R = WorkingStores::RenameResult;
    const struct {
        std::string name;
        R result;
        std::string after;
    } cases[] = {
        {"Profile 1", R::Unchanged, "Profile 1"},
        {"Sniper", R::Duplicate, "Profile 1"},
        {"sniper", R::Renamed, "sniper"},
        {std::string(60, 'x'), R::Renamed, std::string(49, 'x')},
        // Cut by characters: 60 two-byte letters keep 49 whole ones, never half of one.
        {Repeat("\u010D", 60), R::Renamed, Repeat("\u010D", 49)},
        {Repeat("\u010D", 40), R::Renamed, Repeat("\u010D", 40)},
        {"", R::Renamed, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(image.RenameCurrent(c.name), c.result);
        EXPECT_EQ(image.currentProfile().name, c.after);
    }
    image.FillDefaultNames("Profile");
    EXPECT_EQ(image.currentProfile().name, "Profile 1") << "an empty name gets the default again";
}

TEST_F(WorkingStoresTest, ResetChangesMemoryOnlyAndDropsTheBackground)
{
    WorkingStores image(paths());
    image.GetAllSetting();
    image.currentProfile().dpiValue[0] = 7;
    image.store().global.backgroundPath = "/somewhere/bg.jpg";
    ASSERT_TRUE(image.ApplyProfile());
    const std::string before = ReadFile(settings());

    image.ResetCurrentProfile();
    EXPECT_EQ(image.currentProfile().dpiValue[0], ProfileSettings::Defaults().dpiValue[0]);
    EXPECT_TRUE(image.store().global.backgroundPath.empty());
    EXPECT_EQ(ReadFile(settings()), before);
}

TEST_F(WorkingStoresTest, ADamagedSettingsFileGivesDefaultsAndIsKept)
{
    static const char raw[] = "\xFF\xFE\x00[Setting\x01\x02 not an ini file";
    const std::string garbage(raw, sizeof raw - 1);  // the NUL inside included
    WriteFile(settings(), garbage);
    WorkingStores image(paths());
    image.GetAllSetting();
    EXPECT_EQ(image.currentSlot(), 0);
    EXPECT_EQ(ReadFile(settings()), garbage);
}

TEST_F(WorkingStoresTest, AnUnreadableSettingsFileIsNamedAndNeverShownAsDefaults)
{
    WorkingStores image(paths());
    ASSERT_TRUE(image.GetAllSetting().ok());
    image.store().profiles[1].name = "Mine";
    // Grown past the size limit behind the window's back (as by a damaged disk or another tool).
    std::filesystem::resize_file(settings(), ini::IniFile::kMaxFileBytes + 1);
    const fileio::FileResult reload = image.GetAllSetting();
    EXPECT_FALSE(reload.ok());
    EXPECT_EQ(reload.failedPath, settings());
    EXPECT_EQ(reload.error, EFBIG);
    EXPECT_EQ(image.store().profiles[1].name, "Mine") << "what the window showed stays";

    WorkingStores fresh(paths());
    EXPECT_EQ(fresh.GetAllSetting().error, EFBIG);
    EXPECT_EQ(std::filesystem::file_size(settings()), ini::IniFile::kMaxFileBytes + 1) << "the file is left alone";
}

TEST_F(WorkingStoresTest, AFailedImportSaysWhichFileFailedAndKeepsTheEdits)
{
    WorkingStores image(paths());
    image.GetAllSetting();
    const std::string good = dir_.path().toStdString() + "/Sniper.ini";
    ASSERT_TRUE(image.ExportProfile(good));
    const std::string big = dir_.path().toStdString() + "/Big.ini";
    WriteFile(big, "[ProfileSetting]\n");
    std::filesystem::resize_file(big, ini::IniFile::kMaxFileBytes + 1);

    image.store().profiles[3].dpiCurrent = 6;   // an unapplied edit of another slot
    const std::string before = ReadFile(settings());
    const fileio::FileResult unreadable = image.ImportProfile(big);
    EXPECT_EQ(unreadable.failedPath, big);
    EXPECT_EQ(unreadable.error, EFBIG);

    std::filesystem::permissions(settings(), std::filesystem::perms::owner_read);
    const fileio::FileResult unwritable = image.ImportProfile(good);
    EXPECT_EQ(unwritable.failedPath, settings());
    EXPECT_EQ(unwritable.error, EACCES);

    EXPECT_EQ(image.store().profiles[3].dpiCurrent, 6) << "no reload threw the edit away";
    EXPECT_NE(image.currentProfile().name, "Sniper");
    EXPECT_EQ(ReadFile(settings()), before);
}

TEST_F(WorkingStoresTest, ExportThenImportIntoAnotherSlotKeepsEverythingButTheName)
{
    WorkingStores image(paths());
    image.GetAllSetting();
    image.currentProfile().dpiValue[2] = 6;
    image.currentProfile().buttons[3].function = 0xC3;
    const std::string file = dir_.path().toStdString() + "/Sniper.ini";
    ASSERT_TRUE(image.ExportProfile(file));
    EXPECT_EQ(ReadFile(file).find("[Setting]"), std::string::npos) << "only the profile section";

    image.SelectProfile(2);
    ASSERT_TRUE(image.ImportProfile(file));
    EXPECT_EQ(image.currentSlot(), 2) << "the import writes the current slot";
    EXPECT_EQ(image.currentProfile().name, "Sniper");
    EXPECT_EQ(image.currentProfile().dpiValue[2], 6);
    EXPECT_EQ(image.currentProfile().buttons[3].function, 0xC3);
    EXPECT_EQ(image.store().profiles[0].dpiValue[2], ProfileSettings::Defaults().dpiValue[2])
        << "the unapplied edit of slot 0 is gone with the reload";
}

// Another program changed global values after the window read the file; the import writes the
// global section but keeps them.
TEST_F(WorkingStoresTest, ImportKeepsGlobalValuesAnotherProgramChangedMeanwhile)
{
    WorkingStores image(paths());
    image.GetAllSetting();
    ASSERT_TRUE(image.ApplyProfile());
    const std::string file = dir_.path().toStdString() + "/Sniper.ini";
    ASSERT_TRUE(image.ExportProfile(file));
    ini::IniFile::Update(settings(), [](ini::IniDocument& doc) {
        doc.SetInt("Setting", "Show_OSD", 0);
        doc.SetInt("Setting", "Active", 3);
    });
    image.SelectProfile(2);
    ASSERT_TRUE(image.ImportProfile(file));
    const ini::IniDocument doc = ini::IniFile::Load(settings());
    EXPECT_EQ(doc.GetInt("Setting", "Show_OSD", 1), 0);
    EXPECT_EQ(doc.GetInt("Setting", "Active", 0), 3);
    EXPECT_EQ(doc.GetInt("Setting", "Current", 0), 2) << "the import keeps the current slot";
    EXPECT_EQ(doc.GetString("Profile2Setting", "Profil_Name", ""), "Sniper");
}

// The window open while quilletctl imports a macro and sets a value of another profile: an
// Apply keeps both, and the window takes in what it did not change itself.
TEST_F(WorkingStoresTest, ApplyKeepsWhatAnotherProgramWroteMeanwhile)
{
    WorkingStores image(paths());
    image.GetAllSetting();
    image.FillDefaultNames("Profile");
    image.currentProfile().dpiCurrent = 4;

    MacroRecord macro;
    macro.name = "Imported";
    macro.events[0] = MacroEvent{0x04, 0, 1};
    ASSERT_TRUE(MacroStore(paths().macros).AddMacro(0, macro));
    ASSERT_TRUE(WriteProfile(settings(), [] {
        ProfileSettings p = ProfileSettings::Defaults();
        p.dpiValue[0] = 7;
        p.name = "Other";
        return p;
    }(), 3, false));

    ASSERT_TRUE(image.TakeInSettings());
    EXPECT_EQ(image.store().profiles[3].dpiValue[0], 7);
    EXPECT_EQ(image.store().profiles[3].name, "Other");
    EXPECT_EQ(image.currentProfile().dpiCurrent, 4) << "the window's own change stays";

    ASSERT_TRUE(ini::WriteProfileInt(settings(), "Profile3Setting", "DPI_Value1", 2));  // not yet taken in
    ASSERT_TRUE(image.ApplyProfile());
    EXPECT_EQ(SettingsInt("Profile3Setting", "DPI_Value0"), 7);
    EXPECT_EQ(SettingsInt("Profile3Setting", "DPI_Value1"), 2);
    EXPECT_EQ(SettingsInt("Profile0Setting", "DPI_Cur"), 4);
    MacroList macros;
    MacroStore(paths().macros).GetMacroSetting(macros);
    ASSERT_EQ(macros.size(), 1);
    EXPECT_EQ(macros.at(0).name, "Imported");
}

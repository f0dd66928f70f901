#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <filesystem>

#include "../support/TempDir.h"
#include "platform/os/ini/IniFile.h"
#include "platform/os/ini/IniValue.h"
#include "profile/ProfileExchange.h"
#include "profile/ProfileStore.h"

using namespace quillet;
using quillet::test::ReadFile;
using quillet::test::TempDir;
using quillet::test::WriteFile;

namespace {

StoreImage Load(const std::string& path)
{
    StoreImage image;
    LoadStore(path, image);
    return image;
}

TEST(ButtonAssignmentRecord, IsPackedByteExact)
{
    EXPECT_EQ(offsetof(ButtonAssignment, button), 0u);
    EXPECT_EQ(offsetof(ButtonAssignment, function), 1u);
    EXPECT_EQ(offsetof(ButtonAssignment, eventCount), 2u);
    EXPECT_EQ(offsetof(ButtonAssignment, events), 4u);
    EXPECT_EQ(offsetof(ButtonAssignment, repeatType), 372u);
    EXPECT_EQ(offsetof(ButtonAssignment, repeatCount), 373u);
    EXPECT_EQ(offsetof(ButtonAssignment, source), 376u);

    ButtonAssignment b = FactoryButton(2);  // button 3, 0xA2, source -1
    b.events[0] = {0x04, 0, 0x0102};
    const std::string text = ini::EncodeStruct(&b, sizeof b);
    ASSERT_EQ(text.size(), 762u);
    EXPECT_EQ(text.substr(0, 14), "03A20000040002");  // value little-endian: 02 01
    EXPECT_EQ(text.substr(744, 8), "00000000");       // repeat type, count, reserved
    EXPECT_EQ(text.substr(752, 8), "FFFFFFFF");       // source -1
    // 3 + 0xA2 + 4 + 2 + 1 + 4 * 0xFF = 0x4A8
    EXPECT_EQ(text.substr(760), "A8");
}

TEST(LoadStore, NewInstallationCreatesTheFileWithSixDefaultProfiles)
{
    TempDir dir;
    const std::string path = dir.file("Quillet");
    StoreImage image = Load(path);
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(image.global.profileCount, 6);
    StoreImage again = Load(path);
    for (int i = 0; i < kProfileSlots; ++i) {
        EXPECT_EQ(again.global.order[i], i);
        EXPECT_EQ(again.profiles[i].dpiValue, kDefaultDpiValues);
        EXPECT_EQ(again.profiles[i].buttons[3].function, 0xD0);
    }
    // A missing folder: defaults in memory, nothing created.
    StoreImage none = Load(dir.file("absent/Quillet"));
    EXPECT_EQ(none.global.profileCount, 6);
    EXPECT_FALSE(std::filesystem::exists(dir.file("absent")));
}

TEST(LoadStore, ReadsOnlyTheCountedProfilesFromTheirOrderSections)
{
    TempDir dir;
    const std::string path = dir.file("Quillet");
    WriteFile(path,
              "[Setting]\nTotle=3\nCurrent=4\n1=7\n"
              "[Profile7Setting]\nProfil_Name=Seven\n"
              "[Profile3Setting]\nProfil_Name=Never read\n");
    StoreImage image;
    image.profiles[4].name = "kept";
    LoadStore(path, image);
    EXPECT_EQ(image.global.profileCount, 3);
    EXPECT_EQ(image.global.current, 0);            // 4 is beyond three profiles
    EXPECT_EQ(image.profiles[1].name, "Seven");    // slot 1 read section 7 ...
    EXPECT_EQ(image.global.order[1], 0);           // ... which validation then corrects
    EXPECT_EQ(image.global.order[2], 2);
    EXPECT_EQ(image.profiles[4].name, "kept");     // slots beyond the count keep their content
    EXPECT_EQ(image.profiles[2].dpiCurrent, 3);
}

TEST(LoadStore, CorrectsInMemoryButNeverRewritesTheFile)
{
    TempDir dir;
    const std::string path = dir.file("Quillet");
    WriteFile(path, "[Setting]\nTotle=9\nlan_id=5\nShow_OSD=2\n");
    const std::string before = ReadFile(path);
    StoreImage image = Load(path);
    EXPECT_EQ(image.global.profileCount, 1);
    EXPECT_EQ(image.global.language, 0);
    EXPECT_EQ(image.global.osdEnabled, 1);
    EXPECT_EQ(ReadFile(path), before);
}

TEST(LoadStore, AnyCountReadsTheFirstProfileSoASaveKeepsIt)
{
    TempDir dir;
    const std::string path = dir.file("Quillet");
    for (const char* count : {"0", "-2", "9"}) {
        WriteFile(path, std::string("[Setting]\nTotle=") + count + "\n[Profile0Setting]\nProfil_Name=First\n");
        StoreImage image = Load(path);
        EXPECT_EQ(image.global.profileCount, 1) << count;
        EXPECT_EQ(image.profiles[0].name, "First") << count;
        ASSERT_TRUE(SaveStore(path, image));
        EXPECT_EQ(ini::GetProfileString(path, "Profile0Setting", "Profil_Name", ""), "First") << count;
    }
}

TEST(LoadStore, AFileThatCannotBeReadFailsAndChangesNothing)
{
    TempDir dir;
    const std::string settings = dir.file("Quillet");
    StoreImage stored;
    stored.profiles[0].name = "Mine";
    ASSERT_TRUE(SaveStore(settings, stored));
    const std::string before = ReadFile(settings);

    const std::string big = dir.file("big"), folder = dir.file("folder"), pipe = dir.file("pipe");
    ASSERT_EQ(::truncate((WriteFile(big, before), big.c_str()), ini::IniFile::kMaxFileBytes + 1), 0);
    std::filesystem::create_directory(folder);
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& path : {big, folder, pipe}) {
        StoreImage image = stored;
        image.global.profileCount = 4;
        EXPECT_FALSE(LoadStore(path, image)) << path;
        EXPECT_EQ(image.global.profileCount, 4) << path;  // no defaults in place of the file
        EXPECT_EQ(image.profiles[0].name, "Mine") << path;
        // Nor does an import turn it into a profile of defaults.
        EXPECT_FALSE(ImportProfile(settings, image, 0, path)) << path;
        EXPECT_EQ(image.profiles[0].name, "Mine") << path;
    }
    EXPECT_EQ(ReadFile(settings), before);
    EXPECT_EQ(std::filesystem::file_size(big), ini::IniFile::kMaxFileBytes + 1);
}

TEST(SaveStore, RoundTripsEveryFieldAndWritesKeysInOrder)
{
    TempDir dir;
    const std::string path = dir.file("Quillet");
    StoreImage image;
    image.global.profileCount = 2;
    image.global.language = 1;
    image.global.backgroundPath = "/home/u/bg.jpg";
    ProfileSettings& p = image.profiles[1];
    p.name = "\xc5\xa0pion";
    p.dpiValue[6] = 8;
    p.lightColor[2] = 0x123456;
    p.exeName[7] = "game";
    p.buttons[0].function = fn::kMacro;
    p.buttons[0].eventCount = 1;
    p.buttons[0].events[0] = {0x1E, 0, 1};
    p.buttons[0].source = 12;
    ASSERT_TRUE(SaveStore(path, image));

    StoreImage loaded = Load(path);
    EXPECT_EQ(loaded.global.language, 1);
    EXPECT_EQ(loaded.global.backgroundPath, "/home/u/bg.jpg");
    EXPECT_EQ(loaded.profiles[1].name, p.name);
    EXPECT_EQ(loaded.profiles[1].dpiValue, p.dpiValue);
    EXPECT_EQ(loaded.profiles[1].lightColor, p.lightColor);
    EXPECT_EQ(loaded.profiles[1].exeName[7], "game");
    EXPECT_EQ(std::memcmp(&loaded.profiles[1].buttons[0], &p.buttons[0], sizeof(ButtonAssignment)), 0);

    const std::string text = ReadFile(path);
    EXPECT_EQ(text.rfind("[Setting]\nTotle=2\nCurrent=0\nActive=0\nShow_TrayIcon=1\nShow_OSD=1\nlan_id=1\n"
                         "BGFilesPath=/home/u/bg.jpg\n0=0\n1=1\n[Profile0Setting]\nGroupID=0\nDPI_Cur=3\n"
                         "DPI_Value0=1\nDPI_Color0=255\nDPI_Value1=2\n",
                         0),
              0u);
    const char* order[] = {"DPI_Color6=", "POLLRATE_VALUE=", "Enable_light=", "Cycle_enable=", "light_type=",
                           "light_bright=", "light_speed=", "light_bright_colorID=", "lift_height=",
                           "GamingMode=", "light_Color0=", "light_Cycle6=", "DBClick_Speed=", "Scroll_Speed=",
                           "scroll_page=", "Mouse_Speed=", "mouse_enhance=", "Profil_Name=", "SYNCFilesPath=",
                           "ExePath0=", "ExeName0=", "ButtonAssigned0=", "ExePath1=", "ButtonAssigned7="};
    std::size_t at = 0;
    for (const char* key : order) {
        std::size_t found = text.find(std::string("\n") + key, at);
        ASSERT_NE(found, std::string::npos) << key << " missing or out of order";
        at = found;
    }
    EXPECT_EQ(text.find("[Profile2Setting]"), std::string::npos);
}

TEST(DeviceFlagAndStage, WriteSingleKeys)
{
    TempDir dir;
    const std::string path = dir.file("Quillet");
    Load(path);
    ASSERT_TRUE(WriteDeviceFlag(path, true));
    ASSERT_TRUE(WriteCurrentDpiStage(path, 2, 6));
    auto doc = ini::IniFile::Load(path);
    EXPECT_EQ(doc.GetInt("Setting", "Device", -1), 1);
    EXPECT_EQ(doc.GetInt("Profile2Setting", "DPI_Cur", -1), 6);
    EXPECT_EQ(Load(path).profiles[2].dpiCurrent, 6);
}

// Two programs write the file: each writes only what it changed since it read the file, so
// the other's changes stay; where both changed the same value, the later write wins.
TEST(SaveStoreChanges, WritesOnlyWhatChangedOnTopOfTheFileAsItIsNow)
{
    TempDir dir;
    const std::string path = dir.file("Quillet");
    StoreImage base = Load(path);
    StoreImage mine = base;
    mine.profiles[0].dpiValue[1] = 3;
    mine.profiles[1].name = "Sniper";
    mine.global.active = 1;

    // Another program, meanwhile.
    ASSERT_TRUE(ini::WriteProfileInt(path, "Profile3Setting", "DPI_Value0", 7));
    ASSERT_TRUE(ini::WriteProfileInt(path, "Profile0Setting", "DPI_Value1", 5));
    ASSERT_TRUE(ini::WriteProfileString(path, "Setting", "Device", "1"));

    StoreImage took = mine;
    StoreImage file;
    MergeStoreChanges(ini::IniFile::Load(path), base, took, file);
    EXPECT_EQ(took.profiles[3].dpiValue[0], 7) << "taken in: the window did not change it";
    EXPECT_EQ(took.profiles[0].dpiValue[1], 3) << "the window's own change stays";
    EXPECT_EQ(file.profiles[0].dpiValue[1], 5);

    ASSERT_TRUE(SaveStoreChanges(path, base, mine));
    const StoreImage stored = Load(path);
    EXPECT_EQ(stored.profiles[3].dpiValue[0], 7);
    EXPECT_EQ(stored.profiles[0].dpiValue[1], 3) << "the window's Apply wins where both changed a value";
    EXPECT_EQ(stored.profiles[1].name, "Sniper");
    EXPECT_EQ(stored.global.active, 1);
    EXPECT_EQ(ini::GetProfileInt(path, "Setting", "Device", 0), 1);
    EXPECT_EQ(mine.profiles[3].dpiValue[0], 7) << "the writer holds the file's new content";
}

}  // namespace

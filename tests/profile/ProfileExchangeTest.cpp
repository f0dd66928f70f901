#include <gtest/gtest.h>

#include <cstring>

#include "../support/TempDir.h"
#include "platform/os/ini/IniFile.h"
#include "profile/ProfileExchange.h"
#include "profile/ProfileStore.h"

using namespace quillet;
using quillet::test::ReadFile;
using quillet::test::TempDir;
using quillet::test::WriteFile;

namespace {

TEST(ProfileExchange, ImportNamesTheProfileAfterTheFileAndMakesItUnique)
{
    struct Case { std::vector<std::string> names; int slot; std::string want; };
    const Case cases[] = {
        {{"a", "b", "c", "d", "Sniper", "f"}, 2, "Sniper(1)"},
        {{"a", "b", "c", "d", "Sniper", "Sniper(1)"}, 2, "Sniper(2)"},
        {{"a", "Sniper(1)", "c", "d", "Sniper", "f"}, 2, "Sniper(2)"},
        {{"a", "b", "Sniper", "d", "e", "f"}, 2, "Sniper"},  // its own name is no clash
        {{"a", "b", "c", "d", "sniper", "f"}, 2, "Sniper"},  // names compare case-sensitively
    };
    for (const Case& c : cases) {
        StoreImage image;
        for (int i = 0; i < 6; ++i) image.profiles[i].name = c.names[i];
        EXPECT_EQ(MakeUniqueProfileName(image, c.slot, ImportNameFromFile("/x/Sniper.ini")), c.want);
    }
    EXPECT_EQ(ImportNameFromFile("/d/My Profile.INI"), "My Profile");
    EXPECT_EQ(ImportNameFromFile(std::string(70, 'x') + ".ini"), std::string(49, 'x'));
}

TEST(ProfileExchange, ExportWritesOnlyTheProfileSectionAndReimportsEverythingButTheName)
{
    TempDir dir;
    const std::string settings = dir.file("Quillet");
    StoreImage image;
    LoadStore(settings, image);
    ProfileSettings& p = image.profiles[0];
    p.name = "Original";
    p.dpiValue = {8, 7, 6, 5, 4, 3, 2};
    p.lightType = 5;
    p.exePath[3] = "/usr/games/x";
    p.buttons[1].function = 0xC4;
    ASSERT_TRUE(SaveStore(settings, image));

    WriteFile(dir.file("Old.ini"), "[Stale]\nk=1\n");
    ASSERT_TRUE(ExportProfile(dir.file("Old.ini"), p));
    const std::string text = ReadFile(dir.file("Old.ini"));
    EXPECT_EQ(text.rfind("[ProfileSetting]\n", 0), 0u);
    EXPECT_EQ(text.find("[", 1), std::string::npos) << "no other section";

    ASSERT_TRUE(ImportProfile(settings, image, 4, dir.file("Old.ini")));
    StoreImage reloaded;
    LoadStore(settings, reloaded);
    const ProfileSettings& q = reloaded.profiles[4];
    EXPECT_EQ(q.name, "Old");
    EXPECT_EQ(q.dpiValue, p.dpiValue);
    EXPECT_EQ(q.lightType, 5);
    EXPECT_EQ(q.exePath[3], "/usr/games/x");
    EXPECT_EQ(std::memcmp(&q.buttons, &p.buttons, sizeof p.buttons), 0);
    EXPECT_EQ(reloaded.profiles[0].name, "Original") << "other slots untouched";
}

TEST(ProfileExchange, AFileWithoutTheSectionImportsDefaultsNamedAfterTheFile)
{
    TempDir dir;
    const std::string settings = dir.file("Quillet");
    StoreImage image;
    LoadStore(settings, image);
    image.profiles[1].lightType = 6;
    WriteFile(dir.file("Empty.ini"), "[Unrelated]\nx=1\n");
    ASSERT_TRUE(ImportProfile(settings, image, 1, dir.file("Empty.ini")));
    EXPECT_EQ(image.profiles[1].name, "Empty");
    EXPECT_EQ(image.profiles[1].lightType, 0);
}

}  // namespace

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "skin/values/SkinFile.h"
#include "skin/values/SkinPath.h"

namespace fs = std::filesystem;
using namespace quillet::skin;

namespace {

class SkinFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        root_ = fs::temp_directory_path() /
                ("skin_values_" + std::to_string(::getpid()) + "_" +
                 testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        // Folder and file written in other cases than the code asks for.
        fs::create_directories(root_ / "LAN");
        Write("LAN/Skin_EN.ini",
              "[GLOBAL]\nFONT=Test Sans\n[FUNC_STRING]\nA0=Left button\n80=Disable\n"
              "[SENSITIVITY]\n64=dpi,1,2,3,4,Sixty-four,FALSE\n[MAIN]\n1=btn,1,2,3,4,English,FALSE\n");
        Write("LAN/skin_cs.INI", "[MAIN]\n1=btn,5,6,7,8,Cesky,FALSE\n");
        SetSkinRoot(root_.string());
        SetSkinFile("");
    }
    void TearDown() override
    {
        SetSkinRoot("");
        SetSkinFile("");
        fs::remove_all(root_);
    }
    void Write(const std::string& rel, const std::string& text)
    {
        std::ofstream(root_ / rel, std::ios::binary) << text;
    }
    fs::path root_;
};

TEST_F(SkinFileTest, LanguageChoosesFileCaseInsensitively)
{
    EXPECT_EQ(SkinFileName(1), "Lan/skin_En.ini");
    EXPECT_EQ(SkinFileName(0), "Lan/skin_Cs.ini");
    EXPECT_EQ(SkinFileName(7), "Lan/skin_Cs.ini");

    EXPECT_EQ(SelectSkinLanguage(1), (root_ / "LAN/Skin_EN.ini").string());
    EXPECT_EQ(ReadSkinValue("MAIN", "1"), "btn,1,2,3,4,English,FALSE");
    // Switching the language switches layout and text together on the next read.
    EXPECT_EQ(SelectSkinLanguage(0), (root_ / "LAN/skin_cs.INI").string());
    EXPECT_EQ(ReadSkinValue("main", "1"), "btn,5,6,7,8,Cesky,FALSE");
}

TEST_F(SkinFileTest, LookupsAndDefaults)
{
    SelectSkinLanguage(1);
    EXPECT_EQ(FunctionText(0xA0), "Left button");
    EXPECT_EQ(FunctionText(128), "Disable");
    EXPECT_EQ(FunctionText(0x81), "");
    EXPECT_EQ(SkinFontFace(), "Test Sans");
    EXPECT_EQ(ReadSkinValue("SENSITIVITY", "64 "), "dpi,1,2,3,4,Sixty-four,FALSE");
    EXPECT_EQ(ReadSkinValue("NOPE", "1"), "");

    // Missing file: empty values, default font.
    SelectSkinLanguage(0);
    fs::remove(root_ / "LAN/skin_cs.INI");
    EXPECT_EQ(ReadSkinValue("MAIN", "1"), "");
    EXPECT_EQ(SkinFontFace(), "Segoe UI");
    EXPECT_EQ(FunctionText(0xA0), "");
}

TEST_F(SkinFileTest, EveryReadSeesTheFileAsItIsNow)
{
    SelectSkinLanguage(1);
    EXPECT_EQ(ReadSkinValue("MAIN", "1"), "btn,1,2,3,4,English,FALSE");
    // Same size, rewritten in place, and replaced by another file.
    Write("LAN/Skin_EN.ini",
          "[GLOBAL]\nFONT=Test Sans\n[FUNC_STRING]\nA0=Left button\n80=Disable\n"
          "[SENSITIVITY]\n64=dpi,1,2,3,4,Sixty-four,FALSE\n[MAIN]\n1=btn,1,2,3,4,Englisc,FALSE\n");
    EXPECT_EQ(ReadSkinValue("MAIN", "1"), "btn,1,2,3,4,Englisc,FALSE");
    Write("LAN/new.ini", "[MAIN]\n1=replaced\n");
    fs::rename(root_ / "LAN/new.ini", root_ / "LAN/Skin_EN.ini");
    EXPECT_EQ(ReadSkinValue("MAIN", "1"), "replaced");
}

TEST_F(SkinFileTest, LongValueIsCut)
{
    Write("LAN/Skin_EN.ini", "[GLOBAL]\nFONT=" + std::string(5000, 'f') + "\n");
    SelectSkinLanguage(1);
    EXPECT_EQ(ReadSkinValue("GLOBAL", "FONT").size(), 4095u);
}

TEST_F(SkinFileTest, PathsResolveWithoutRegardToCase)
{
    fs::create_directories(root_ / "Skins/Menu");
    Write("Skins/Menu/Light_Menu_Normal.JPG", "x");
    EXPECT_EQ(SkinPath("skins\\menu\\light_menu_normal.jpg"),
              (root_ / "Skins/Menu/Light_Menu_Normal.JPG").string());
    // A missing part keeps the case it was asked with.
    EXPECT_EQ(SkinPath("skins/DefaultPic/x.png"), (root_ / "Skins/DefaultPic/x.png").string());
}

}  // namespace

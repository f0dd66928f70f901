#include "agent/TrayTexts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/TempDir.h"

using quillet::agent::TrayMenuTexts;

TEST(TrayTexts, LanguageFileChosenByTheLanguageSetting)
{
    namespace fs = std::filesystem;
    const quillet::test::TempDir temp;
    const fs::path folder = temp.path();
    fs::create_directories(folder / "lan");  // names match whatever their case
    std::ofstream(folder / "lan" / "SKIN_EN.ini") << "[TRAY_STRING]\n1=Open\n2=Hide\n";
    std::ofstream(folder / "lan" / "skin_Cs.ini") << "[OTHER]\n1=x\n";

    EXPECT_EQ(TrayMenuTexts(folder, 1), std::make_pair(std::string("Open"), std::string("Hide")));
    // Any other language reads the Czech file; a file without the section gives empty items.
    for (int language : {0, 2, -1})
        EXPECT_EQ(TrayMenuTexts(folder, language), std::make_pair(std::string(), std::string()));

    fs::remove(folder / "lan" / "skin_Cs.ini");
    EXPECT_FALSE(TrayMenuTexts(folder, 0).first.empty()) << "a missing file still gives a usable menu";
}

#include <gtest/gtest.h>

#include <filesystem>

#include "macro/MacroFile.h"
#include "macro/MacroStore.h"
#include "platform/os/ini/IniFile.h"
#include "../support/TempDir.h"

namespace quillet {
namespace {

std::string Fixture(const std::string& name) { return std::string(QUILLET_TEST_FIXTURES) + "/" + name; }


using test::TempDir;

TEST(MacroFile, ImportTakesNameEventsAndRepeatWithAFreshNumber)
{
    MacroList list;
    list.Append(MacroRecord{0, "Click", 0, 0, {}});
    list.Append(MacroRecord{2, "Click-1", 0, 0, {}});
    const ImportResult r = ImportMacroFile(list, Fixture("macro/click.mac"));
    EXPECT_TRUE(r.sectionFound);
    ASSERT_EQ(r.index, 2);
    const MacroRecord& m = list.at(2);
    EXPECT_EQ(m.number, 1);
    EXPECT_EQ(m.name, "Click-1-1");
    EXPECT_EQ(m.EventCount(), 3);
    EXPECT_EQ(m.events[1].value, 20);
    EXPECT_EQ(m.repeatCount, 3);
    EXPECT_EQ(m.repeatType, 1);
}

TEST(MacroFile, ImportWithoutSectionAddsAnEmptyEntry)
{
    for (const char* file : {"macro/nosection.mac", "macro/absent.mac"}) {
        MacroList list;
        const ImportResult r = ImportMacroFile(list, Fixture(file));
        EXPECT_FALSE(r.sectionFound) << file;
        ASSERT_EQ(list.size(), 1);
        EXPECT_EQ(list.at(0).name, "");
        EXPECT_EQ(list.at(0).EventCount(), 0);
    }
    MacroList full;
    for (int n = 0; n < 100; ++n) full.Append(MacroRecord{n, "m", 0, 0, {}});
    EXPECT_EQ(ImportMacroFile(full, Fixture("macro/click.mac")).index, -1);
    EXPECT_EQ(full.size(), 100);
}

TEST(MacroFile, ExportReplacesItsSectionAndKeepsTheRest)
{
    TempDir folder;
    const std::string path = folder.file("out.mac");
    std::filesystem::copy_file(Fixture("macro/click.mac"), path);
    MacroRecord r{4, "Dash", 0, 7, {}};
    r.events[0] = {0x2C, 0, 1};
    ASSERT_TRUE(ExportMacroFile(r, path));

    const ini::IniDocument doc = ini::IniFile::Load(path);
    EXPECT_EQ(doc.GetString("Other", "Keep", ""), "yes");
    MacroList list;
    ImportMacroFile(list, path);
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list.at(0).name, "Dash");
    EXPECT_EQ(list.at(0).EventCount(), 1);
    EXPECT_EQ(list.at(0).repeatCount, 7);
    EXPECT_EQ(list.at(0).repeatType, 0);

    // A fresh file holds exactly the four keys in their order.
    const std::string fresh = folder.file("fresh.mac");
    ASSERT_TRUE(ExportMacroFile(r, fresh));
    EXPECT_EQ(test::ReadFile(fresh).substr(0, 35), "[MacroProfile]\nName=Dash\nMacro=2C00");
    EXPECT_NE(test::ReadFile(fresh).find("\nReaptTimes=7\nReaptType=0\n"), std::string::npos);
    EXPECT_FALSE(ExportMacroFile(r, folder.file("no/such/folder/x.mac")));
}

}  // namespace
}  // namespace quillet

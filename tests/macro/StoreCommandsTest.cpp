#include <gtest/gtest.h>

#include <vector>

#include "cli/CliMain.h"
#include "macro/MacroStore.h"
#include "profile/ProfileStore.h"
#include "recoil/RecoilStore.h"
#include "../support/TempDir.h"

namespace quillet {
namespace {

std::string Fixture(const std::string& name) { return std::string(QUILLET_TEST_FIXTURES) + "/" + name; }

struct CtlResult {
    int status;
    std::string out;
    std::string err;
};

CtlResult Ctl(std::vector<std::string> args)
{
    args.insert(args.begin(), "quilletctl");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = cli::CliMain(static_cast<int>(argv.size()), argv.data());
    return {status, testing::internal::GetCapturedStdout(), testing::internal::GetCapturedStderr()};
}

class StoreCommandsTest : public ::testing::Test {
protected:
    test::TempDir folder;
    std::string macros = folder.file("MacroSetting");
    std::string patterns = folder.file("BulletSetting");
    std::string settings = folder.file("Quillet");

    void SetUp() override
    {
        MacroList list;
        list.Append(MacroRecord{4, "Jump", 0, 0, {}});
        list.Append(MacroRecord{0, "Fire", 0, 0, {}});
        list.Append(MacroRecord{2, "", 0, 0, {}});
        list.Append(MacroRecord{7, "Macro 3", 0, 0, {}});  // the display name of unnamed number 2
        ASSERT_TRUE(MacroStore(macros).SaveMacroSetting(list));
        ASSERT_TRUE(RecoilStore(patterns).SeedPresets());
        ASSERT_EQ(Ctl({"patterns", "import", Fixture("recoil/spray.mmac"), "--store", patterns}).status, 0);
        // Profile 1 uses macro "Jump" on button 4 and the unnamed macro 2 on button 6,
        // profile 0 the imported pattern on button 2.
        StoreImage image;
        image.profiles[1].buttons[3].function = fn::kMacro;
        image.profiles[1].buttons[3].source = 4;
        image.profiles[1].buttons[5].function = fn::kMacro;
        image.profiles[1].buttons[5].source = 2;
        image.profiles[0].buttons[1].function = fn::kRecoil;
        image.profiles[0].buttons[1].source = 8;
        ASSERT_TRUE(SaveStore(settings, image));
    }

    std::vector<std::string> MacroNames()
    {
        MacroList list;
        MacroStore(macros).GetMacroSetting(list);
        std::vector<std::string> names;
        for (const MacroRecord& r : list) names.push_back(r.name);
        return names;
    }
};

TEST_F(StoreCommandsTest, DeleteRefusesEntriesInUse)
{
    const struct { const char* kind; const char* index; const char* store; const char* says; } refused[] = {
        {"macros", "0", "MacroSetting", "macro 0 \"Jump\" is in use (profile 1 button 4)"},
        {"macros", "2", "MacroSetting", "macro 2 \"\" is in use (profile 1 button 6)"},
        {"patterns", "8", "BulletSetting", "pattern 8 \"Spray\" is in use (profile 0 button 2)"},
        {"patterns", "3", "BulletSetting", "is a preset"},
        {"macros", "3", "MacroSetting", "macro 3 \"Macro 3\" is in use (profile 1 button 6)"},
        {"macros", "4", "MacroSetting", "macro '4' does not exist"},
    };
    for (const auto& c : refused) {
        const std::string store = folder.file(c.store);
        const std::string before = test::ReadFile(store);
        const CtlResult r = Ctl({c.kind, "delete", c.index, "--store", store, "--file", settings});
        EXPECT_EQ(r.status, 1) << c.says;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(test::ReadFile(store), before);
    }

    const CtlResult ok = Ctl({"macros", "delete", "1", "--store", macros, "--file", settings});
    EXPECT_EQ(ok.status, 0) << ok.err;
    EXPECT_EQ(MacroNames(), (std::vector<std::string>{"Jump", "", "Macro 3"}));
    // A settings file that cannot be read is no permission to delete.
    EXPECT_EQ(Ctl({"macros", "delete", "1", "--store", macros, "--file", folder.file("none")}).status, 1);
}

TEST_F(StoreCommandsTest, ImportExportAndList)
{
    const CtlResult bad = Ctl({"macros", "import", Fixture("macro/nosection.mac"), "--store", macros});
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("nosection.mac: not a macro file"), std::string::npos) << bad.err;
    const CtlResult missing = Ctl({"macros", "import", folder.file("absent.mac"), "--store", macros});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("absent.mac"), std::string::npos);

    ASSERT_EQ(Ctl({"macros", "export", "0", folder.file("jump.mac"), "--store", macros}).status, 0);
    const CtlResult again = Ctl({"macros", "export", "0", folder.file("jump.mac"), "--store", macros});
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.err.find("jump.mac already exists"), std::string::npos);
    const CtlResult imported = Ctl({"macros", "import", folder.file("jump.mac"), "--store", macros});
    EXPECT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(MacroNames(), (std::vector<std::string>{"Jump", "Fire", "", "Macro 3", "Jump-1"}));

    const CtlResult list = Ctl({"macros", "list", "--store", macros, "--file", settings});
    EXPECT_EQ(list.status, 0);
    EXPECT_NE(list.out.find("0: \"Jump\" (number 4, 0 events, repeat type 0) used by profile 1 button 4\n"),
              std::string::npos) << list.out;
    EXPECT_NE(list.out.find("4: \"Jump-1\" (number 1,"), std::string::npos) << list.out;

    // A full store takes no more.
    MacroList full;
    for (int n = 0; n < 100; ++n) full.Append(MacroRecord{n, "m" + std::to_string(n), 0, 0, {}});
    ASSERT_TRUE(MacroStore(macros).SaveMacroSetting(full));
    const CtlResult over = Ctl({"macros", "import", folder.file("jump.mac"), "--store", macros});
    EXPECT_EQ(over.status, 1);
    EXPECT_NE(over.err.find("already holds 100 macros"), std::string::npos);
}

TEST_F(StoreCommandsTest, PatternImportSeedsAMissingStore)
{
    const std::string fresh = folder.file("NewBulletSetting");
    ASSERT_EQ(Ctl({"patterns", "import", Fixture("recoil/spray.mmac"), "--store", fresh}).status, 0);
    MacroList list;
    RecoilStore(fresh).GetBulletSetting(list);
    ASSERT_EQ(list.size(), 9);
    EXPECT_EQ(list.at(0).name, "VECTOR");
    EXPECT_EQ(list.at(8).name, "Spray");
}

TEST(KeysCommand, PrintsTheTable)
{
    const CtlResult r = Ctl({"keys"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("0x5A  0x68  0x60   (8)\n"), std::string::npos) << r.out.substr(0, 200);
    EXPECT_NE(r.out.find("0xF6  -     -      Forward\n"), std::string::npos);
    EXPECT_EQ(Ctl({"keys", "extra"}).status, 2);  // a usage error
}

}  // namespace
}  // namespace quillet

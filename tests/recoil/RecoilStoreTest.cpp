#include <gtest/gtest.h>

#include <filesystem>

#include "platform/os/ini/IniFile.h"
#include "platform/os/ini/IniValue.h"
#include "recoil/PatternEvents.h"
#include "recoil/PatternFile.h"
#include "recoil/RecoilPresets.h"
#include "recoil/RecoilStore.h"
#include "../support/TempDir.h"

namespace quillet {
namespace {

std::string Fixture(const std::string& name) { return std::string(QUILLET_TEST_FIXTURES) + "/" + name; }


using test::ReadFile;

std::string Hex(const MacroEventArray& events) { return ini::EncodeStruct(events.data(), sizeof events); }

class RecoilStoreTest : public ::testing::Test {
protected:
    test::TempDir folder;
    RecoilStore store{folder.file("BulletSetting")};

    PatternRecord Pattern(int number, const char* name, std::initializer_list<BulletStep> steps)
    {
        PatternRecord r;
        r.number = number;
        r.name = name;
        r.bulletCount = static_cast<int>(steps.size());
        std::copy(steps.begin(), steps.end(), r.steps.begin());
        r.events = BuildPatternEvents(number, r.bulletCount, r.steps);
        return r;
    }
};

TEST_F(RecoilStoreTest, SeedingWritesTheEightPresetsOnlyIntoAMissingFile)
{
    ASSERT_TRUE(store.SeedPresets());
    std::string want = "[Setting]\n0=0\nTotal=8\n1=1\n2=2\n3=3\n4=4\n5=5\n6=6\n7=7\n";
    for (int n = 0; n < kPresetCount; ++n)
        want += "[BulletProfile" + std::to_string(n) + "]\nName=" + kRecoilPresets[n].name +
                "\nBulletNum=1\nMacro=" + Hex(PresetRecord(n).events) + "\n";
    EXPECT_EQ(ReadFile(store.path()), want);

    MacroList list;
    store.GetBulletSetting(list);
    ASSERT_EQ(list.size(), 8);
    for (int n = 0; n < 8; ++n) {
        EXPECT_EQ(list.at(n).number, n);
        EXPECT_EQ(list.at(n).name, kRecoilPresets[n].name);
        EXPECT_EQ(list.at(n).EventCount(), 5);
    }

    EXPECT_FALSE(store.SeedPresets());  // present: untouched
    EXPECT_EQ(ReadFile(store.path()), want);
    test::WriteFile(store.path(), "");
    EXPECT_FALSE(store.SeedPresets());  // present though empty: untouched
    EXPECT_EQ(ReadFile(store.path()), "");
}

TEST_F(RecoilStoreTest, EditorWritesAndReadsPatterns)
{
    PatternRecord spray = Pattern(12, "Spray", {{30, -5, -10}, {60, 4, -20}});
    spray.repeatType = 2;
    spray.repeatCount = 9;  // never stored
    ASSERT_TRUE(store.AddPattern(12, spray));
    EXPECT_EQ(ReadFile(store.path()),
              "[Setting]\n0=12\nTotal=1\n[BulletProfile12]\nName=Spray\nReaptTimes=0\nReaptType=2\n"
              "BulletNum=2\nMacro=" + Hex(spray.events) + "\n");
    const std::string other = folder.file("KeyByKey");
    RecoilStore(other).RegisterNewPattern(12);
    RecoilStore(other).WritePatternRecord(12, spray);
    EXPECT_EQ(ReadFile(store.path()), ReadFile(other));

    const PatternRecord back = store.LoadPatternRecord(12);
    EXPECT_EQ(back.name, "Spray");
    EXPECT_EQ(back.bulletCount, 2);
    EXPECT_EQ(back.repeatType, 2);
    EXPECT_EQ(back.steps[1].interval, 60);
    EXPECT_EQ(back.steps[1].horizontal, 4);
    EXPECT_EQ(back.steps[1].vertical, -20);
    EXPECT_EQ(store.PatternNumberAt(0), 12);
    EXPECT_EQ(store.PatternNumberAt(1), -1);
    EXPECT_EQ(store.PatternNameOf(12, "Recoil"), "Spray");
    EXPECT_EQ(store.PatternNameOf(-1, "Recoil"), "Recoil");
    EXPECT_EQ(store.PatternNameOf(30, "Recoil"), "Recoil 31");
}

TEST_F(RecoilStoreTest, FullRewriteCountsBulletsFromEvents)
{
    ASSERT_TRUE(store.SeedPresets());
    ASSERT_TRUE(store.AddPattern(12, Pattern(12, "Spray", {{30, -5, -10}, {60, 4, -20}, {10, 0, 0}})));
    MacroList list;
    store.GetBulletSetting(list);
    ASSERT_TRUE(store.SaveBulletSetting(list));

    const ini::IniDocument doc = ini::IniFile::Load(store.path());
    EXPECT_EQ(doc.GetInt("BulletProfile12", "BulletNum", 0), -1);
    EXPECT_FALSE(doc.RawValue("BulletProfile12", "ReaptType").has_value());
    EXPECT_FALSE(doc.RawValue("BulletProfile3", "ReaptTimes").has_value());
    const PatternRecord spray = store.LoadPatternRecord(12);
    EXPECT_EQ(spray.bulletCount, 3);
    EXPECT_EQ(spray.repeatType, 0);
    EXPECT_EQ(store.LoadPatternRecord(3).steps[0].vertical, -28);
}

TEST_F(RecoilStoreTest, StoredBulletCountsOutsideTheRange)
{
    const MacroEventArray none{};
    const std::string hex = Hex(none);
    test::WriteFile(store.path(), "[BulletProfile1]\nBulletNum=0\n[BulletProfile2]\nBulletNum=12\n"
                                  "[BulletProfile3]\nBulletNum=-1\nMacro=" + hex + "\n");
    const struct { int number, count; } cases[] = {{1, 1}, {2, 8}, {3, 1}, {4, 1}};
    for (const auto& c : cases) EXPECT_EQ(store.LoadPatternRecord(c.number).bulletCount, c.count) << c.number;
}

TEST_F(RecoilStoreTest, APatternSavedAfterAnotherProgramDeletedItIsListedAgain)
{
    ASSERT_TRUE(store.SeedPresets());
    const PatternRecord spray = Pattern(12, "Spray", {{30, -5, -10}});
    ASSERT_TRUE(store.AddPattern(12, spray));
    MacroList elsewhere;
    RecoilStore(store.path()).GetBulletSetting(elsewhere);
    ASSERT_EQ(elsewhere.size(), 9);
    ASSERT_EQ(RecoilStore(store.path()).DeletePattern(elsewhere, 8, {}), DeleteResult::Deleted);

    ASSERT_TRUE(store.WritePatternRecord(12, spray));
    MacroList back;
    store.GetBulletSetting(back);
    ASSERT_EQ(back.size(), 9);
    EXPECT_EQ(back.at(8).number, 12);
    EXPECT_EQ(back.at(8).name, "Spray");
}

TEST_F(RecoilStoreTest, DeletionSparesPresetsAndUsedPatterns)
{
    ASSERT_TRUE(store.SeedPresets());
    ASSERT_TRUE(store.AddPattern(12, Pattern(12, "Spray", {{30, -5, -10}})));
    ASSERT_TRUE(store.AddPattern(13, Pattern(13, "Burst", {{30, 0, -10}})));
    MacroList list;
    store.GetBulletSetting(list);
    ASSERT_EQ(list.size(), 10);

    EXPECT_EQ(store.DeletePattern(list, 3, {}), DeleteResult::Ignored);
    EXPECT_EQ(store.DeletePattern(list, -1, {}), DeleteResult::Ignored);
    std::vector<int> marks(10, 0);
    marks[8] = 2;
    EXPECT_EQ(store.DeletePattern(list, 8, marks), DeleteResult::InUse);
    EXPECT_EQ(store.DeletePattern(list, 8, {}), DeleteResult::Deleted);
    MacroList back;
    store.GetBulletSetting(back);
    ASSERT_EQ(back.size(), 9);
    EXPECT_EQ(back.at(8).name, "Burst");
    EXPECT_EQ(back.at(3).name, "UNP9");
}

TEST_F(RecoilStoreTest, ButtonsGetStoredEvents)
{
    ASSERT_TRUE(store.SeedPresets());
    ButtonAssignment b;
    b.function = fn::kRecoil;
    b.source = 6;
    b.events[30] = {0x14, 0, 1};
    store.CopyPatternToButton(b);
    EXPECT_EQ(b.eventCount, 5);
    EXPECT_EQ(Hex(b.events), Hex(PresetRecord(6).events));

    // The pattern's repeat comes along with its events (its count is always stored as 0).
    PatternRecord edited = store.LoadPatternRecord(6);
    edited.repeatType = 2;
    ASSERT_TRUE(store.WritePatternRecord(6, edited));
    b.repeatType = 0;
    b.repeatCount = 7;
    store.CopyPatternToButton(b);
    EXPECT_EQ(b.repeatType, 2);
    EXPECT_EQ(b.repeatCount, 0);

    ButtonAssignment macro;
    macro.function = fn::kMacro;
    macro.source = 6;
    store.CopyPatternToButton(macro);
    EXPECT_EQ(macro.eventCount, 0);
}

TEST_F(RecoilStoreTest, PatternFilesRoundTrip)
{
    ASSERT_TRUE(store.SeedPresets());
    MacroList list;
    store.GetBulletSetting(list);
    list.at(0).name = "Spray";  // name clash for the import below
    const ImportResult r = ImportPatternFile(list, Fixture("recoil/spray.mmac"));
    EXPECT_TRUE(r.sectionFound);
    ASSERT_EQ(r.index, 8);
    EXPECT_EQ(list.at(8).name, "Spray-1");
    EXPECT_EQ(list.at(8).number, 8);
    ASSERT_TRUE(store.SaveBulletSetting(list));
    const PatternRecord spray = store.LoadPatternRecord(8);
    EXPECT_EQ(spray.bulletCount, 2);
    EXPECT_EQ(spray.steps[0].horizontal, -5);
    EXPECT_EQ(spray.steps[1].vertical, -20);

    const std::string out = folder.file("out.mmac");
    ASSERT_TRUE(ExportPatternFile(list.at(8), out));
    EXPECT_EQ(ReadFile(out), "[BulletProfile]\nName=Spray-1\nMacro=" + Hex(list.at(8).events) + "\nBulletNum=-1\n");
}

}  // namespace
}  // namespace quillet

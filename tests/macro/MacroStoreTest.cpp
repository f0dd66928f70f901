#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "macro/MacroStore.h"
#include "macro/StoreIndex.h"
#include "platform/os/ini/IniFile.h"
#include "platform/os/ini/IniValue.h"
#include "../support/TempDir.h"

namespace quillet {
namespace {

std::string Fixture(const std::string& name) { return std::string(QUILLET_TEST_FIXTURES) + "/" + name; }


using test::ReadFile;
using test::TempDir;

MacroRecord Record(int number, const char* name, std::initializer_list<MacroEvent> events,
                   uint8_t type = 0, uint8_t count = 0)
{
    MacroRecord r;
    r.number = number;
    r.name = name;
    r.repeatType = type;
    r.repeatCount = count;
    std::size_t i = 0;
    for (const MacroEvent& e : events) r.events[i++] = e;
    return r;
}

std::string Hex(const MacroEventArray& events) { return ini::EncodeStruct(events.data(), sizeof events); }

class MacroStoreTest : public ::testing::Test {
protected:
    TempDir folder;
    MacroStore store{folder.file("MacroSetting")};
    MacroRecord jump = Record(3, "Jump", {{0x57, 0, 1}, {255, 0, 40}, {0x57, 0, 0}}, 1, 5);
    MacroRecord fire = Record(0, "Fire", {{1, 0, 1}, {1, 0, 0}});
};

TEST_F(MacroStoreTest, SaveWritesTheListInOrderKeepsTheRestAndReadsBack)
{
    test::WriteFile(store.path(), "[MacroProfile8]\nName=Old\n");
    MacroList list;
    list.Append(jump);
    list.Append(fire);
    ASSERT_TRUE(store.SaveMacroSetting(list));

    EXPECT_EQ(ReadFile(store.path()),
              "[MacroProfile8]\nName=Old\n"  // not the list's to drop
              "[Setting]\nTotal=2\n0=3\n1=0\n"
              "[MacroProfile3]\nName=Jump\nMacro=" + Hex(jump.events) + "\nReaptTimes=5\nReaptType=1\n"
              "[MacroProfile0]\nName=Fire\nMacro=" + Hex(fire.events) + "\nReaptTimes=0\nReaptType=0\n");

    MacroList back;
    store.GetMacroSetting(back);
    ASSERT_EQ(back.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const MacroRecord& want = list.at(i);
        const MacroRecord& got = back.at(i);
        EXPECT_EQ(got.number, want.number);
        EXPECT_EQ(got.name, want.name);
        EXPECT_EQ(got.repeatType, want.repeatType);
        EXPECT_EQ(got.repeatCount, want.repeatCount);
        EXPECT_EQ(Hex(got.events), Hex(want.events));
    }
}

TEST_F(MacroStoreTest, AddingEqualsKeyByKeyWrites)
{
    ASSERT_TRUE(store.AddMacro(3, jump));
    ASSERT_TRUE(store.AddMacro(0, fire));
    const std::string other = folder.file("KeyByKey");
    MacroStore(other).RegisterNewMacro(3);
    MacroStore(other).WriteMacroRecord(3, jump);
    MacroStore(other).RegisterNewMacro(0);
    MacroStore(other).WriteMacroRecord(0, fire);
    EXPECT_EQ(ReadFile(store.path()), ReadFile(other));
    EXPECT_EQ(ReadFile(store.path()),
              "[Setting]\n0=3\nTotal=2\n1=0\n"
              "[MacroProfile3]\nName=Jump\nReaptTimes=5\nReaptType=1\nMacro=" + Hex(jump.events) + "\n"
              "[MacroProfile0]\nName=Fire\nReaptTimes=0\nReaptType=0\nMacro=" + Hex(fire.events) + "\n");

    const MacroRecord loaded = store.LoadMacroRecord(3);
    EXPECT_EQ(loaded.name, "Jump");
    EXPECT_EQ(loaded.EventCount(), 3);
    EXPECT_EQ(loaded.repeatCount, 5);
    EXPECT_EQ(store.MacroNumberAt(1), 0);
    EXPECT_EQ(store.MacroNumberAt(2), -1);
    EXPECT_EQ(store.MacroNumberAt(-1), -1);
}

// The editor keeps its entry open while another program deletes it: saving brings it back
// into the list instead of leaving a section no list shows.
TEST_F(MacroStoreTest, AnEntrySavedAfterAnotherProgramDeletedItIsListedAgain)
{
    ASSERT_TRUE(store.AddMacro(3, jump));
    ASSERT_TRUE(store.AddMacro(0, fire));
    MacroList elsewhere;
    MacroStore(store.path()).GetMacroSetting(elsewhere);
    ASSERT_EQ(MacroStore(store.path()).DeleteMacro(elsewhere, 0, {}), DeleteResult::Deleted);

    MacroRecord edited = jump;
    edited.name = "Jump twice";
    ASSERT_TRUE(store.WriteMacroRecord(3, edited));
    ASSERT_TRUE(store.WriteMacroRecord(3, edited));  // listed once, however often it is saved
    MacroList back;
    store.GetMacroSetting(back);
    ASSERT_EQ(back.size(), 2);
    EXPECT_EQ(back.at(0).name, "Fire");
    EXPECT_EQ(back.at(1).number, 3);
    EXPECT_EQ(back.at(1).name, "Jump twice");
}

TEST_F(MacroStoreTest, MissingAndDamagedValuesFallBackToDefaults)
{
    MacroStore fixture(Fixture("macro/MacroSetting"));
    MacroList list;
    fixture.GetMacroSetting(list);
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list.at(0).number, 5);
    EXPECT_EQ(list.at(0).name, "Jump");
    EXPECT_EQ(list.at(0).EventCount(), 3);
    EXPECT_EQ(list.at(0).repeatType, 1);
    EXPECT_EQ(list.at(0).repeatCount, 2);
    EXPECT_EQ(list.at(1).number, 1);          // key "1" missing: the index
    EXPECT_EQ(list.at(1).name, "Damaged");
    EXPECT_EQ(list.at(1).EventCount(), 0);    // checksum wrong
    EXPECT_EQ(list.at(1).repeatCount, 0);
    EXPECT_EQ(list.at(2).number, 9);
    EXPECT_EQ(list.at(2).EventCount(), 0);    // length wrong

    MacroList none;
    none.Append(jump);
    MacroStore(folder.file("absent")).GetMacroSetting(none);
    EXPECT_TRUE(none.empty());
    EXPECT_FALSE(std::filesystem::exists(folder.file("absent")));
}

TEST_F(MacroStoreTest, TotalIsLimitedToTheListSize)
{
    test::WriteFile(store.path(), "[Setting]\nTotal=150\n");
    MacroList list;
    store.GetMacroSetting(list);
    EXPECT_EQ(list.size(), 100);
    EXPECT_EQ(list.at(99).number, 99);
    test::WriteFile(store.path(), "[Setting]\nTotal=-4\n");
    store.GetMacroSetting(list);
    EXPECT_TRUE(list.empty());
}

// Another program (quilletctl, a second window) writes the store while the window holds its
// list: the window's write keeps every entry it did not delete itself, also entries beyond
// the 100 a list shows, and a new entry never takes a number the file already uses.
TEST_F(MacroStoreTest, AWriteOfTheListKeepsWhatTheListDidNotDelete)
{
    std::string text = "[Setting]\nTotal=1000\n";
    for (int i = 0; i < 1000; ++i) text += std::to_string(i) + "=" + std::to_string(i) + "\n";
    for (int i = 0; i < 1000; ++i) text += "[MacroProfile" + std::to_string(i) + "]\nName=M" + std::to_string(i) + "\n";
    test::WriteFile(store.path(), text);

    MacroList list;
    store.GetMacroSetting(list);
    ASSERT_EQ(list.size(), 100);
    const MacroList base = list;
    ASSERT_TRUE(store.AddMacro(7, fire)) << "another program adds one meanwhile";
    list.RemoveAt(5);
    list.RemoveAt(list.size() - 1);  // to make room for one more
    MacroRecord imported = jump;
    imported.number = 1000;  // free as far as the window knows: it read the file before the other program
    list.Append(imported);
    list.at(3).name = "Renamed";
    ASSERT_TRUE(store.SaveMacroSetting(base, list));

    const ini::IniDocument doc = ini::IniFile::Load(store.path());
    const std::vector<int> numbers = store_index::AllNumbers(doc);
    ASSERT_EQ(numbers.size(), 1000u - 2 + 1 + 1);
    for (int n : numbers) {
        const std::string name = doc.GetString(MacroStore::SectionName(n), "Name", "");
        EXPECT_TRUE(name != "M5" && name != "M99") << "the window deleted " << name;
    }
    EXPECT_EQ(doc.GetString("MacroProfile999", "Name", ""), "M999") << "beyond the list";
    EXPECT_EQ(doc.GetString("MacroProfile500", "Name", ""), "M500");
    EXPECT_EQ(doc.GetString("MacroProfile3", "Name", ""), "Renamed");
    EXPECT_EQ(doc.GetString("MacroProfile1000", "Name", ""), "Fire") << "the other program's macro got the first free number";
    const int added = list.at(list.size() - 1).number;
    EXPECT_NE(added, 1000) << "1000 was taken meanwhile";
    EXPECT_EQ(doc.GetString(MacroStore::SectionName(added), "Name", ""), "Jump");
    EXPECT_EQ(std::count(numbers.begin(), numbers.end(), added), 1);
}

TEST_F(MacroStoreTest, NamesOfNumbers)
{
    ASSERT_TRUE(store.AddMacro(3, jump));
    ASSERT_TRUE(store.AddMacro(7, Record(7, "", {})));
    EXPECT_EQ(store.MacroNameOf(-1, "Macro"), "Macro");
    EXPECT_EQ(store.MacroNameOf(3, "Macro"), "Jump");
    EXPECT_EQ(store.MacroNameOf(7, "Macro"), "Macro 8");
    EXPECT_EQ(store.MacroNameOf(42, "Macro"), "Macro 43");
}

TEST_F(MacroStoreTest, DeletionMovesEntriesDownAndRespectsUse)
{
    MacroList list;
    list.Append(jump);
    list.Append(fire);
    list.Append(Record(5, "Walk", {{0x1A, 0, 1}}));
    ASSERT_TRUE(store.SaveMacroSetting(list));

    EXPECT_EQ(store.DeleteMacro(list, 1, {0, 3, 0}), DeleteResult::InUse);
    EXPECT_EQ(store.DeleteMacro(list, 0, {0, 3, 0}), DeleteResult::Deleted);
    MacroList back;
    store.GetMacroSetting(back);
    ASSERT_EQ(back.size(), 2);
    EXPECT_EQ(back.at(0).name, "Fire");
    EXPECT_EQ(back.at(1).name, "Walk");
    EXPECT_EQ(back.at(1).number, 5);
    EXPECT_FALSE(ini::IniFile::Load(store.path()).HasSection("MacroProfile3"));

    EXPECT_EQ(store.DeleteMacro(list, 0, {}), DeleteResult::Deleted);
    EXPECT_EQ(store.DeleteMacro(list, 0, {}), DeleteResult::Deleted);
    EXPECT_EQ(ReadFile(store.path()), "[Setting]\nTotal=0\n");
}

TEST_F(MacroStoreTest, ButtonsGetStoredAndBuiltInEvents)
{
    ASSERT_TRUE(store.AddMacro(3, jump));
    ButtonAssignment b;
    b.function = fn::kMacro;
    b.source = 3;
    b.repeatType = 2;
    b.events[10] = {0x20, 0, 1};  // stale events are cleared
    store.CopyMacroToButton(b);
    EXPECT_EQ(b.eventCount, 3);
    EXPECT_EQ(Hex(b.events), Hex(jump.events));
    EXPECT_EQ(b.repeatType, 1) << "the repeat follows the stored macro";
    EXPECT_EQ(b.repeatCount, 5);

    // "Repeat x5" changed to "while held" in the store reaches the assigned button.
    MacroRecord held = jump;
    held.repeatType = 2;
    held.repeatCount = 0;
    ASSERT_TRUE(store.WriteMacroRecord(3, held));
    store.CopyMacroToButton(b);
    EXPECT_EQ(b.repeatType, 2);
    EXPECT_EQ(b.repeatCount, 0);
    // A hand-edited store: numbers past a byte do not wrap into another repeat.
    ini::IniFile::Update(store.path(), [](ini::IniDocument& doc) {
        doc.SetInt("MacroProfile3", "ReaptType", 258);
        doc.SetInt("MacroProfile3", "ReaptTimes", -1);
    });
    store.CopyMacroToButton(b);
    EXPECT_EQ(b.repeatType, 0);
    EXPECT_EQ(b.repeatCount, 0);

    ButtonAssignment none;
    none.function = fn::kMacro;
    none.source = -1;
    none.events[0] = {0x14, 0, 1};
    store.CopyMacroToButton(none);
    EXPECT_EQ(none.eventCount, 0);
    EXPECT_EQ(none.events[0].code, 0x14);

    const struct { uint8_t function; uint8_t key; } builtIns[] = {
        {0xAC, 0x36}, {0xAD, 0x38}, {0xAE, 0x2C}, {0xAF, 0x49}, {0xB0, 0x41}, {0xB1, 0x39}, {0xB2, 0x31},
    };
    for (const auto& c : builtIns) {
        ButtonAssignment k;
        k.function = c.function;
        CopyBuiltInToButton(k);
        EXPECT_EQ(k.eventCount, 3);
        EXPECT_EQ(Hex(k.events), Hex(Record(0, "", {{c.key, 0, 1}, {255, 0, 30}, {c.key, 0, 0}}).events));
    }
    ButtonAssignment other;
    other.function = 0xA0;
    CopyBuiltInToButton(other);
    EXPECT_EQ(other.eventCount, 0);
}

}  // namespace
}  // namespace quillet

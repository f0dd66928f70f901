#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <thread>
#include <vector>

#include "../support/TempDir.h"
#include "platform/os/ini/IniDocument.h"
#include "profile/ProgramRules.h"

using quillet::FrontWindow;
using quillet::ProgramRules;
using quillet::test::ReadFile;
using quillet::test::TempDir;
using quillet::test::WriteFile;
using Change = ProgramRules::Change;

namespace {

ProgramRules Parse(const std::string& text)
{
    return ProgramRules::FromDocument(quillet::ini::IniDocument::Parse(text));
}

TEST(ProgramRules, HostileFilesKeepWhatIsUsableAndDropTheRest)
{
    const std::string longName(ProgramRules::kMaxNameBytes + 1, 'a');
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::vector<std::string>> expected;  // slots 0..2
    };
    const std::vector<Case> cases = {
        {"empty", "", {{}, {}, {}}},
        {"plain", "[Profile1]\nProgram1=Steam\nProgram2= supertuxkart \n", {{}, {"Steam", "supertuxkart"}, {}}},
        {"gaps and any order of keys", "[profile0]\nprogram7=b\nPROGRAM2=a\n", {{"a", "b"}, {}, {}}},
        {"blank, folder, control character, too long",
         "[Profile0]\nProgram1=\nProgram2=/usr/bin/x\nProgram3=a\tb\nProgram4=" + longName + "\nProgram5=ok\n",
         {{"ok"}, {}, {}}},
        {"a name twice: the lower slot keeps it",
         "[Profile2]\nProgram1=Game\n[Profile0]\nProgram1=GAME\nProgram2=game\n", {{"GAME"}, {}, {}}},
        {"unknown sections, slots and keys", "junk\n[Profile9]\nProgram1=x\n[Profile-1]\nProgram1=y\n[Profile1]\nFoo=z\n",
         {{}, {}, {}}},
        {"no section header, binary bytes", std::string("Program1=x\n\x01\xff[\0]\n", 17), {{}, {}, {}}},
        {"a key beyond the cap", "[Profile0]\nProgram65=late\nProgram64=last\n", {{"last"}, {}, {}}},
    };
    for (const Case& c : cases) {
        const ProgramRules rules = Parse(c.text);
        for (int slot = 0; slot < 3; ++slot)
            EXPECT_EQ(rules.Programs(slot), c.expected[static_cast<std::size_t>(slot)]) << c.what << ", slot " << slot;
        // What is read writes back as it was read.
        EXPECT_EQ(Parse(rules.Serialize()), rules) << c.what;
    }
}

TEST(ProgramRules, AddRemoveAndReplaceRefuseWhatCannotBeListed)
{
    ProgramRules rules;
    int other = -1;
    EXPECT_EQ(rules.Add(2, " Steam ", &other), Change::Done);
    EXPECT_EQ(rules.Programs(2), std::vector<std::string>{"Steam"});
    EXPECT_EQ(rules.Add(2, "steam"), Change::Unchanged);
    EXPECT_EQ(rules.Add(3, "STEAM", &other), Change::OtherSlot);
    EXPECT_EQ(other, 2);
    EXPECT_EQ(rules.Add(6, "x"), Change::BadSlot);
    EXPECT_EQ(rules.Add(-1, "x"), Change::BadSlot);
    EXPECT_EQ(rules.Add(0, "  "), Change::BadName);
    EXPECT_EQ(rules.Remove(3, "steam"), Change::NotListed);
    EXPECT_EQ(rules.Remove(2, "sTeAm"), Change::Done);
    EXPECT_TRUE(rules.Programs(2).empty());

    for (std::size_t i = 0; i < ProgramRules::kMaxPerProfile; ++i)
        ASSERT_EQ(rules.Add(0, "p" + std::to_string(i)), Change::Done);
    EXPECT_EQ(rules.Add(0, "one-more"), Change::Full);

    // A replaced list is taken whole or not at all.
    ProgramRules before = rules;
    std::string bad;
    EXPECT_EQ(rules.Replace(1, {"new", "p3"}, &other, &bad), Change::OtherSlot);
    EXPECT_EQ(bad, "p3");
    EXPECT_EQ(rules, before);
    EXPECT_EQ(rules.Replace(1, {"new", "NEW", "other"}), Change::Done);
    EXPECT_EQ(rules.Programs(1), (std::vector<std::string>{"new", "other"}));
    EXPECT_EQ(rules.Replace(1, {"new", "other"}), Change::Unchanged);
}

TEST(ProgramRules, MatchTriesExecutableInstanceAndClassWithoutLetterCase)
{
    ProgramRules rules;
    rules.Add(1, "supertuxkart");
    rules.Add(4, "Firefox-esr");
    rules.Add(5, "steam");
    struct Case {
        FrontWindow window;
        int slotCount;
        int expected;
    };
    const std::vector<Case> cases = {
        {{"supertuxkart", "", ""}, 6, 1},
        {{"SuperTuxKart", "", ""}, 6, 1},
        {{"", "", "firefox-ESR"}, 6, 4},
        {{"", "Navigator", "Firefox-esr"}, 6, 4},
        {{"firefox-esr", "x", "supertuxkart"}, 6, 4},  // the executable comes first
        {{"bash", "xterm", "XTerm"}, 6, -1},
        {{"", "", ""}, 6, -1},
        {{"steam", "", ""}, 5, -1},  // a slot beyond the profile count
        {{"steam", "", "Firefox-esr"}, 5, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rules.Match(c.window, c.slotCount), c.expected)
            << c.window.executable << "/" << c.window.instance << "/" << c.window.windowClass;
}

TEST(ProgramRulesFile, UpdatesUnderTheLockLoseNothingAndUnreadableFilesAreLeftAlone)
{
    TempDir dir;
    const std::string path = quillet::ProgramRulesPath(dir.file("Quillet"));
    EXPECT_EQ(path, dir.file("Programs"));
    ProgramRules rules;
    EXPECT_TRUE(quillet::LoadProgramRules(path, rules));  // missing: no rules
    EXPECT_EQ(rules, ProgramRules());

    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([&, t] {
            for (int i = 0; i < 10; ++i)
                quillet::UpdateProgramRules(path, [&](ProgramRules& r) {
                    return r.Add(t, "w" + std::to_string(t) + "-" + std::to_string(i)) == Change::Done;
                });
        });
    for (auto& w : writers)
        w.join();
    ASSERT_TRUE(quillet::LoadProgramRules(path, rules));
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(rules.Programs(t).size(), 10u) << t;
    EXPECT_EQ(ReadFile(path).rfind("[Profile0]\nProgram1=w0-0\n", 0), 0u) << ReadFile(path);

    // A file that cannot be read is neither taken as empty nor overwritten.
    const std::string big = dir.file("big");
    WriteFile(big, std::string(17 * 1024 * 1024, 'x'));
    EXPECT_FALSE(quillet::LoadProgramRules(big, rules));
    EXPECT_FALSE(quillet::UpdateProgramRules(big, [](ProgramRules& r) { return r.Add(0, "x") == Change::Done; }));
    EXPECT_EQ(ReadFile(big).size(), 17u * 1024 * 1024);
    ::mkdir(dir.file("folder").c_str(), 0700);
    EXPECT_FALSE(quillet::LoadProgramRules(dir.file("folder"), rules));
}

}  // namespace

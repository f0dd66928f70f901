#include <gtest/gtest.h>

#include "agent/ProfileOnMouse.h"
#include "platform/os/ini/IniFile.h"
#include "profile/ProfileStore.h"
#include "profile/ProgramRules.h"
#include "support/TempDir.h"

#include <filesystem>
#include <string>
#include <vector>

using quillet::ProfileSettings;
using quillet::StoreImage;
using quillet::agent::ProfileOnMouse;

namespace {

// Six profiles named P0..P5 with P1 active, and a mouse that records the names it gets.
class OnMouse : public ::testing::Test {
protected:
    void SetUp() override
    {
        StoreImage image;
        image.global.active = 1;
        image.global.current = 1;
        for (int i = 0; i < quillet::kProfileSlots; ++i)
            image.profiles[static_cast<std::size_t>(i)].name = "P" + std::to_string(i);
        ASSERT_TRUE(quillet::SaveStore(settings, image));
        profile.SetPaths(settings, folder.file("BulletSetting"));
        ASSERT_TRUE(profile.Load());
    }

    int Recorded() const { return quillet::ReadProgramInForce(quillet::ProgramInForcePath(settings)); }
    void Record(int slot) { ASSERT_TRUE(quillet::WriteProgramInForce(quillet::ProgramInForcePath(settings), slot)); }

    quillet::test::TempDir folder;
    std::string settings = folder.file("Quillet");
    std::vector<std::string> sent;
    bool mouseTakes = true;
    ProfileOnMouse profile{[this](const ProfileSettings& p) {
        sent.push_back(p.name);
        return mouseTakes;
    }};
};

TEST_F(OnMouse, AProgramsProfileIsRecordedUntilTheActiveOneIsBack)
{
    EXPECT_EQ(profile.EffectiveNumber(), 1);
    ASSERT_TRUE(profile.SendProgram(3));
    EXPECT_EQ(sent, std::vector<std::string>{"P3"});
    EXPECT_EQ(profile.EffectiveNumber(), 3);
    EXPECT_EQ(profile.ActiveNumber(), 1) << "a program's profile never becomes the active one";
    EXPECT_EQ(profile.OnMouse().name, "P3");
    EXPECT_EQ(Recorded(), 3);

    ASSERT_TRUE(profile.GiveBackActive());
    EXPECT_EQ(sent.back(), "P1");
    EXPECT_FALSE(profile.ProgramInForce());
    EXPECT_EQ(Recorded(), -1);
    EXPECT_FALSE(std::filesystem::exists(quillet::ProgramInForcePath(settings)));

    // The active slot's own programs and slots past the profile count.
    EXPECT_TRUE(profile.SendProgram(1));
    EXPECT_FALSE(profile.ProgramInForce());
    sent.clear();
    EXPECT_FALSE(profile.SendProgram(6));
    EXPECT_FALSE(profile.SendProgram(-1));
    EXPECT_TRUE(sent.empty());
}

TEST_F(OnMouse, AProfileTheMouseDidNotTakeLeavesTheEarlierOneInPlace)
{
    ASSERT_TRUE(profile.SendProgram(3));
    mouseTakes = false;
    EXPECT_FALSE(profile.SendProgram(4));
    EXPECT_EQ(profile.EffectiveNumber(), 3);
    EXPECT_EQ(profile.OnMouse().name, "P3");
    EXPECT_EQ(Recorded(), 3);

    EXPECT_FALSE(profile.GiveBackActive());
    EXPECT_EQ(profile.EffectiveNumber(), 3);
    EXPECT_EQ(Recorded(), 3);
}

// A program's profile reaches the mouse only once the record names it (on disk): a run killed
// during the send reads the mouse back into the program's slot, never the active one. Without
// the record there is no switch, and why is told.
TEST_F(OnMouse, AProgramsProfileIsSentOnlyAfterItsRecordIsWritten)
{
    std::vector<int> recordedAtSend;
    ProfileOnMouse watched{[&](const ProfileSettings& p) {
        sent.push_back(p.name);
        recordedAtSend.push_back(Recorded());
        return mouseTakes;
    }};
    watched.SetPaths(settings, folder.file("BulletSetting"));
    ASSERT_TRUE(watched.Load());
    ASSERT_TRUE(watched.SendProgram(3));
    ASSERT_TRUE(watched.SendProgram(4));
    ASSERT_TRUE(watched.SendProgram(1));  // back to the active one: the record goes after the send
    EXPECT_EQ(recordedAtSend, (std::vector<int>{3, 4, 4}));
    EXPECT_EQ(Recorded(), -1);

    // A record that cannot be written (a folder in its place stands for a full disk here).
    std::filesystem::create_directory(quillet::ProgramInForcePath(settings));
    sent.clear();
    EXPECT_FALSE(watched.SendProgram(3));
    EXPECT_TRUE(sent.empty()) << "no switch without the record";
    EXPECT_FALSE(watched.ProgramInForce());
    EXPECT_EQ(watched.EffectiveNumber(), 1);
    EXPECT_NE(watched.SwitchProblem().find("ProgramInForce"), std::string::npos) << watched.SwitchProblem();
    std::filesystem::remove(quillet::ProgramInForcePath(settings));
    EXPECT_TRUE(watched.SendProgram(3));
    EXPECT_EQ(watched.SwitchProblem(), "");
}

// What a crashed run left on the mouse reads back into that program's slot, and the active
// profile goes on the mouse once, after the read-back.
TEST_F(OnMouse, AStartAfterACrashReadsBackIntoTheProgramsSlot)
{
    Record(4);
    profile.TakeOverRecord();
    EXPECT_EQ(profile.EffectiveNumber(), 4);
    EXPECT_EQ(profile.OnMouse().name, "P4");
    const quillet::device::ReadBackTarget target = profile.ReadBackTarget({});
    EXPECT_EQ(target.activeSection, 4);
    EXPECT_EQ(target.loaded->name, "P4");
    EXPECT_EQ(target.settingsPath, settings);

    EXPECT_TRUE(profile.GiveBackOwed());
    EXPECT_EQ(sent, std::vector<std::string>{"P1"});
    EXPECT_FALSE(profile.GiveBackOwed()) << "owed once";
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_EQ(Recorded(), -1);
}

TEST_F(OnMouse, ARecordOfTheActiveSlotOrOfNoSlotIsNoProgramsProfile)
{
    for (const int slot : {1, 6, 9}) {
        SCOPED_TRACE(slot);
        Record(slot);
        profile.TakeOverRecord();
        EXPECT_FALSE(profile.ProgramInForce());
        EXPECT_EQ(profile.EffectiveNumber(), 1);
        EXPECT_FALSE(profile.GiveBackOwed());
    }
    EXPECT_TRUE(sent.empty());
}

// An apply or reset the mouse did not get: it still holds the program's profile the record
// names, which the next plug reads back into that slot before the active one is owed.
TEST_F(OnMouse, AnApplyOrResetTheMouseDidNotGetKeepsTheRecordedSlot)
{
    ASSERT_TRUE(profile.SendProgram(3));
    mouseTakes = false;
    ASSERT_TRUE(profile.LoadForApply());
    EXPECT_EQ(profile.EffectiveNumber(), 1) << "an apply sends the active profile";
    EXPECT_FALSE(profile.SendOnMouse());
    EXPECT_EQ(sent.back(), "P1");
    profile.AfterSend(false);
    EXPECT_EQ(profile.EffectiveNumber(), 3);
    EXPECT_EQ(profile.OnMouse().name, "P3");

    profile.AfterReset(false);
    EXPECT_EQ(profile.EffectiveNumber(), 3);
    EXPECT_EQ(Recorded(), 3);

    mouseTakes = true;
    EXPECT_TRUE(profile.GiveBackOwed());
    EXPECT_EQ(sent.back(), "P1");

    ASSERT_TRUE(profile.SendProgram(5));
    profile.AfterReset(true);
    EXPECT_EQ(profile.EffectiveNumber(), 1);
    EXPECT_EQ(profile.OnMouse().name, "P1");
    EXPECT_EQ(Recorded(), -1);
}

TEST_F(OnMouse, AnUnreadableSettingsFileSendsNothingAndKeepsWhatWasLoaded)
{
    ASSERT_TRUE(profile.SendProgram(2));
    std::filesystem::resize_file(settings, quillet::ini::IniFile::kMaxFileBytes + 1);
    sent.clear();
    EXPECT_FALSE(profile.LoadForApply());
    EXPECT_EQ(profile.EffectiveNumber(), 2) << "the mouse still has the program's profile";
    EXPECT_EQ(profile.OnMouse().name, "P2");
    EXPECT_FALSE(profile.SendProgram(4));
    EXPECT_FALSE(profile.GiveBackActive());
    EXPECT_TRUE(sent.empty());
}

// The DPI button's stage goes to the slot whose profile the mouse has.
TEST_F(OnMouse, TheDpiStageIsWrittenForTheProfileOnTheMouse)
{
    EXPECT_EQ(profile.NoteDpiStage(5), 1);
    ASSERT_TRUE(profile.SendProgram(3));
    EXPECT_EQ(profile.NoteDpiStage(2), 3);
    EXPECT_EQ(profile.OnMouse().dpiCurrent, 2);
    StoreImage file;
    ASSERT_TRUE(quillet::LoadStore(settings, file));
    EXPECT_EQ(file.profiles[1].dpiCurrent, 5);
    EXPECT_EQ(file.profiles[3].dpiCurrent, 2);
}

// The rules are read afresh for each decision, and only slots within the profile count match.
TEST_F(OnMouse, TheProgramsSlotComesFromTheRulesAsTheyAreNow)
{
    const std::string rules = quillet::ProgramRulesPath(settings);
    EXPECT_EQ(profile.ProgramSlotFor({"game", "", ""}), -1);
    ASSERT_TRUE(quillet::UpdateProgramRules(rules, [](quillet::ProgramRules& r) {
        return r.Add(4, "game") == quillet::ProgramRules::Change::Done;
    }));
    EXPECT_EQ(profile.ProgramSlotFor({"game", "", ""}), 4);

    StoreImage fewer;
    ASSERT_TRUE(quillet::LoadStore(settings, fewer));
    fewer.global.profileCount = 4;
    ASSERT_TRUE(quillet::SaveStore(settings, fewer));
    ASSERT_TRUE(profile.Load());
    EXPECT_EQ(profile.ProgramSlotFor({"game", "", ""}), -1);
}

TEST(OnMouseWithoutFolder, KeepsTheDefaultsAndWritesNothing)
{
    int sends = 0;
    ProfileOnMouse profile{[&](const ProfileSettings&) { return ++sends, true; }};
    EXPECT_TRUE(profile.Load());
    profile.TakeOverRecord();
    EXPECT_EQ(profile.EffectiveNumber(), 0);
    EXPECT_EQ(profile.NoteDpiStage(4), 0);
    EXPECT_EQ(profile.ProgramSlotFor({"game", "", ""}), -1);
    EXPECT_TRUE(profile.SendProgram(2));
    EXPECT_EQ(profile.EffectiveNumber(), 2);
    EXPECT_EQ(sends, 1);
}

}  // namespace

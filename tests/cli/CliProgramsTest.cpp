#include <gtest/gtest.h>

#include <sys/stat.h>

#include "support/CliHome.h"
#include "profile/ProfileStore.h"

using quillet::test::ReadFile;
using quillet::test::WriteFile;

namespace {

class CliPrograms : public quillet::test::CliHome {
protected:
    std::string rules = home.file("Programs");
    void SetUp() override
    {
        quillet::StoreImage image;
        image.global.profileCount = 3;
        image.profiles[1].name = "Racing";
        quillet::SaveStore(settings, image);
    }
};

TEST_F(CliPrograms, AddListAndRemoveKeepTheSettingsFileAsItWas)
{
    const std::string settingsBefore = ReadFile(settings);
    ASSERT_EQ(Run({"programs", "add", "1", "supertuxkart", "--file", settings}).status, 0);
    ASSERT_EQ(Run({"programs", "add", "1", "Steam", "--file", settings}).status, 0);
    ASSERT_EQ(Run({"programs", "add", "2", "xonotic", "--file", settings}).status, 0);
    EXPECT_EQ(Run({"programs", "add", "1", "STEAM", "--file", settings}).status, 0) << "already there";
    EXPECT_EQ(ReadFile(rules), "[Profile1]\nProgram1=supertuxkart\nProgram2=Steam\n[Profile2]\nProgram1=xonotic\n");

    auto list = Run({"programs", "list", "--file", settings});
    ASSERT_EQ(list.status, 0) << list.err;
    EXPECT_EQ(list.out, "1 supertuxkart\n1 Steam\n2 xonotic\n");
    auto json = Run({"programs", "list", "--json", "--file", settings});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(json.out, "{\"file\": \"" + rules +
                            "\", \"profiles\": [{\"slot\": 0, \"name\": \"\", \"programs\": []}, "
                            "{\"slot\": 1, \"name\": \"Racing\", \"programs\": [\"supertuxkart\", \"Steam\"]}, "
                            "{\"slot\": 2, \"name\": \"\", \"programs\": [\"xonotic\"]}]}\n");

    ASSERT_EQ(Run({"programs", "remove", "1", "steam", "--file", settings}).status, 0);
    EXPECT_EQ(Run({"programs", "list", "--file", settings}).out, "1 supertuxkart\n2 xonotic\n");
    EXPECT_EQ(ReadFile(settings), settingsBefore);
}

TEST_F(CliPrograms, RefusalsSayWhyAndChangeNothing)
{
    ASSERT_EQ(Run({"programs", "add", "2", "Steam", "--file", settings}).status, 0);
    const std::string before = ReadFile(rules);
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* message;
    };
    const std::vector<Case> cases = {
        {{"programs", "add", "0", "steam"}, 1, "already listed for profile 2"},
        {{"programs", "add", "3", "x"}, 1, "profiles 0 to 2"},
        {{"programs", "add", "-1", "x"}, 1, "does not exist"},
        {{"programs", "add", "0", "  "}, 1, "empty"},
        {{"programs", "add", "0", "/usr/games/x"}, 1, "without a folder"},
        {{"programs", "remove", "0", "steam"}, 1, "not listed for profile 0"},
        {{"programs", "add", "0"}, 2, "needs SLOT and NAME"},
        {{"programs", "list", "x"}, 2, "no further argument"},
        {{"programs", "frob"}, 2, "unknown programs command"},
        {{"programs"}, 2, "list, add SLOT NAME, remove SLOT NAME"},
        {{"programs", "add", "0", "x", "--json"}, 2, "--json belongs to programs list"},
    };
    for (const Case& c : cases) {
        auto args = c.args;
        args.insert(args.end(), {"--file", settings});
        auto r = Run(args);
        EXPECT_EQ(r.status, c.status) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(ReadFile(rules), before) << c.message;
    }
}

TEST_F(CliPrograms, AnUnreadableProgramListIsAnErrorAndIsNotOverwritten)
{
    WriteFile(rules, "[Profile0]\nProgram1=x\n");
    ::chmod(rules.c_str(), 0444);
    auto add = Run({"programs", "add", "0", "y", "--file", settings});
    if (::geteuid() != 0) {  // root writes anyway
        EXPECT_EQ(add.status, 1);
        EXPECT_NE(add.err.find("cannot write program list"), std::string::npos) << add.err;
        EXPECT_EQ(ReadFile(rules), "[Profile0]\nProgram1=x\n");
    }
    ::chmod(rules.c_str(), 0644);
    ::unlink(rules.c_str());
    ::mkdir(rules.c_str(), 0700);
    auto list = Run({"programs", "list", "--file", settings});
    EXPECT_EQ(list.status, 1);
    EXPECT_NE(list.err.find("cannot read program list"), std::string::npos) << list.err;
    EXPECT_EQ(Run({"programs", "add", "0", "y", "--file", settings}).status, 1);
}

// An add rewrites the file from what it could use: what it could not keep is named, and a
// file it can use entirely gives no word.
TEST_F(CliPrograms, AnAddSaysWhichEntriesOfTheFileCouldNotBeKept)
{
    WriteFile(rules, "; my games\n[Profile0]\nProgram1=steam\nProgram1=lutris\nProgram70=far\n"
                     "Program2=/usr/bin/game\n[profile1]\nProgram1=STEAM\nProgram2=racer\n"
                     "[Profile0]\nProgram3=hidden\n[Other]\nx=1\n");
    auto add = Run({"programs", "add", "0", "xonotic", "--file", settings});
    ASSERT_EQ(add.status, 0) << add.err;
    EXPECT_EQ(ReadFile(rules), "[Profile0]\nProgram1=steam\nProgram2=xonotic\n[Profile1]\nProgram1=racer\n");
    for (const char* gone : {"[Profile0] Program1=lutris", "[Profile0] Program70=far", "[Profile0] Program2=/usr/bin/game",
                             "[profile1] Program1=STEAM", "[Profile0] Program3=hidden", "[Other] x=1"})
        EXPECT_NE(add.err.find(gone), std::string::npos) << gone << "\n" << add.err;
    EXPECT_EQ(add.err.find("racer"), std::string::npos) << add.err;

    add = Run({"programs", "add", "1", "supertuxkart", "--file", settings});
    ASSERT_EQ(add.status, 0);
    EXPECT_EQ(add.err, "");
}

TEST_F(CliPrograms, ANameInQuotesIsKeptWithItsQuotes)
{
    for (const char* name : {"\"quoted\"", "'single'", "\"half"})
        ASSERT_EQ(Run({"programs", "add", "0", name, "--file", settings}).status, 0) << name;
    EXPECT_EQ(Run({"programs", "list", "--file", settings}).out, "0 \"quoted\"\n0 'single'\n0 \"half\n");
    EXPECT_EQ(Run({"programs", "add", "0", "other", "--file", settings}).err, "") << "nothing lost on the way";
    EXPECT_EQ(Run({"programs", "remove", "0", "'single'", "--file", settings}).status, 0);
    EXPECT_EQ(Run({"programs", "list", "--file", settings}).out, "0 \"quoted\"\n0 \"half\n0 other\n");
}

TEST_F(CliPrograms, TheUsersOwnListLivesBesideTheUsersSettings)
{
    ASSERT_EQ(Run({"programs", "add", "0", "Game"}).status, 0);
    EXPECT_EQ(ReadFile(home.path() + "/config/Norvale/Quillet/Programs"), "[Profile0]\nProgram1=Game\n");
    EXPECT_EQ(Run({"programs", "list"}).out, "0 Game\n");
}

}  // namespace

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "support/CliHome.h"
#include "profile/ProfileStore.h"

using quillet::test::ReadFile;
using quillet::test::RunProcess;
using quillet::test::WriteFile;

namespace {

class Cli : public quillet::test::CliHome {
protected:
    void SetUp() override
    {
        quillet::StoreImage image;
        image.global.profileCount = 3;
        image.profiles[1].name = "Sniper \"x\"";
        quillet::SaveStore(settings, image);
    }
};

TEST_F(Cli, ShowJsonHoldsTheSettingAndTheCountedProfiles)
{
    auto r = Run({"show", "--file", settings, "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("{\"Setting\": {\"lan_id\": 0, \"Show_TrayIcon\": 1, \"Show_OSD\": 1, \"Totle\": 3, "
                          "\"Current\": 0, \"Active\": 0, \"BGFilesPath\": \"\", \"order\": [0, 1, 2]}, "
                          "\"profiles\": [{\"slot\": 0, \"section\": 0, \"GroupID\": 0, ",
                          0),
              0u)
        << r.out;
    EXPECT_NE(r.out.find("\"Profil_Name\": \"Sniper \\\"x\\\"\""), std::string::npos);
    EXPECT_NE(r.out.find("\"ButtonAssigned7\": {\"button\": 8, \"function\": 0, \"count\": 0, \"events\": [], "
                         "\"repeatType\": 0, \"repeatCount\": 0, \"source\": -1}"),
              std::string::npos);
    EXPECT_EQ(r.out.find("\"slot\": 3"), std::string::npos);

    auto one = Run({"show", "--file", settings, "--json", "--profile", "2"});
    EXPECT_EQ(one.out.rfind("{\"slot\": 2, \"section\": 2,", 0), 0u) << one.out;
}

TEST_F(Cli, SetValidatesBeforeWritingAnything)
{
    const std::string before = ReadFile(settings);
    struct Case { std::vector<std::string> args; const char* message; };
    const Case refused[] = {
        {{"1", "DPI_Value3", "9"}, "DPI_Value3 must be a whole number from 0 to 8"},
        {{"1", "light_speed", "fast"}, "light_speed must be"},
        {{"3", "GroupID", "1"}, "profile '3' does not exist"},
        {{"1", "Profil_Name", std::string(50, 'n')}, "at most 49 characters"},
        {{"1", "ButtonAssigned0", "00"}, "button assignment"},
        {{"1", "NoSuchKey", "1"}, "no key 'NoSuchKey'"},
        {{"1", "DPI_Color0", "-1"}, "colour"},
    };
    for (const Case& c : refused) {
        std::vector<std::string> args{"set"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.insert(args.end(), {"--file", settings});
        auto r = Run(args);
        EXPECT_EQ(r.status, 1) << c.args[1];
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    EXPECT_EQ(ReadFile(settings), before);

    ASSERT_EQ(Run({"set", "1", "dpi_value3", "8", "--file", settings}).status, 0);
    quillet::StoreImage image;
    quillet::LoadStore(settings, image);
    EXPECT_EQ(image.profiles[1].dpiValue[3], 8);
}

TEST_F(Cli, ExportAndImportMoveAProfileBetweenSlots)
{
    const std::string exported = home.file("Sniper.ini");
    ASSERT_EQ(Run({"export", "1", exported, "--file", settings}).status, 0);
    EXPECT_EQ(Run({"export", "1", exported, "--file", settings}).status, 1) << "no silent overwrite";
    auto r = Run({"import", exported, "2", "--file", settings});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("as \"Sniper\""), std::string::npos) << r.out;
}

TEST_F(Cli, MissingFilesAndBadArgumentsAreNamed)
{
    auto missing = Run({"show", "--file", home.file("nope")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find(home.file("nope")), std::string::npos);
    EXPECT_NE(Run({"import", home.file("nope.ini"), "0", "--file", settings}).err.find("nope.ini"),
              std::string::npos);
    const std::string pipe = home.file("pipe.ini");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    auto fromPipe = Run({"import", pipe, "0", "--file", settings});  // refused, not stuck
    EXPECT_EQ(fromPipe.status, 1);
    EXPECT_NE(fromPipe.err.find(pipe), std::string::npos) << fromPipe.err;
    EXPECT_EQ(Run({"show", "--bogus"}).status, 2);
    EXPECT_EQ(Run({"frobnicate"}).status, 2);
    auto help = Run({"set", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: quilletctl set PROFILE KEY VALUE"), std::string::npos);
}

TEST_F(Cli, ShowOnAFreshAccountWorksWithoutCreatingFolders)
{
    auto r = Run({"show"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("no settings file"), std::string::npos);
    EXPECT_NE(r.out.find("Profiles: 6"), std::string::npos);
}

}  // namespace

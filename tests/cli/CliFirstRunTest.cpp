// A new user's first commands: no settings folder yet, the desktop's language, the global settings.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <filesystem>

#include "support/CliHome.h"
#include "platform/os/ini/IniFile.h"
#include "profile/ProfileExchange.h"
#include "profile/ProfileStore.h"

using quillet::test::kCtl;
using quillet::test::ReadFile;
using quillet::test::RunProcess;
using quillet::test::TempDir;

namespace {

class CliFirstRun : public quillet::test::CliHome {
protected:
    std::string folder = home.path() + "/config/Norvale/Quillet";
    std::string settingsFile = folder + "/Quillet";

    quillet::test::ProcessResult Run(std::vector<std::string> args, const std::string& lang = "C.UTF-8")
    {
        return CliHome::Run(args, {}, {"LANG=" + lang, "LC_ALL=", "LC_MESSAGES=", "LANGUAGE="});
    }
    int Stored(const std::string& key) { return quillet::ini::GetProfileInt(settingsFile, "Setting", key, -1); }
};

TEST_F(CliFirstRun, SetAndImportMakeTheSettingsFolder)
{
    ASSERT_EQ(Run({"set", "0", "DPI_Value3", "8"}).status, 0);
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(quillet::ini::GetProfileInt(settingsFile, "Profile0Setting", "DPI_Value3", -1), 8);

    TempDir other;
    const std::string exported = home.file("Sniper.ini");
    quillet::StoreImage image;
    ASSERT_TRUE(quillet::ExportProfile(exported, image.profiles[0]));
    const std::string home2 = other.path();
    const auto r = RunProcess(kCtl, {"import", exported, "1"}, {"XDG_CONFIG_HOME=" + home2 + "/config", "HOME=" + home2});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(quillet::ini::GetProfileString(home2 + "/config/Norvale/Quillet/Quillet", "Profile1Setting",
                                             "Profil_Name", ""),
              "Sniper");
}

TEST_F(CliFirstRun, WriteErrorsNameThePathAndTheReason)
{
    // The configuration folder is a file: nothing can be made below it.
    quillet::test::WriteFile(home.path() + "/config", "not a folder");
    const auto set = Run({"set", "0", "DPI_Value3", "8"});
    EXPECT_EQ(set.status, 1);
    EXPECT_NE(set.err.find("cannot create the settings folder " + folder + ": Not a directory"), std::string::npos)
        << set.err;

    const auto exported = Run({"export", "0", home.path() + "/config/x.ini"});
    EXPECT_EQ(exported.status, 1);
    EXPECT_NE(exported.err.find("cannot write profile file " + home.path() + "/config/x.ini: Not a directory"),
              std::string::npos)
        << exported.err;
}

TEST_F(CliFirstRun, ANewSettingsFileSpeaksTheDesktopsLanguage)
{
    struct Case {
        const char* lang;
        int lanId;
    };
    const Case cases[] = {{"cs_CZ.UTF-8", 0}, {"cs", 0}, {"de_DE.UTF-8", 1}, {"en_GB.UTF-8", 1}, {"C", 1}};
    for (const Case& c : cases) {
        std::filesystem::remove_all(home.path() + "/config");
        ASSERT_EQ(Run({"set", "0", "DPI_Value3", "8"}, c.lang).status, 0) << c.lang;
        EXPECT_EQ(Stored("lan_id"), c.lanId) << c.lang;
        // An existing file keeps its language, whatever the desktop speaks now.
        ASSERT_EQ(Run({"set", "0", "DPI_Value3", "7"}, c.lanId ? "cs_CZ.UTF-8" : "en_US.UTF-8").status, 0);
        EXPECT_EQ(Stored("lan_id"), c.lanId) << c.lang;
    }
}

TEST_F(CliFirstRun, GlobalSettingsAreReadAndChangedWithTheirRanges)
{
    ASSERT_EQ(Run({"set", "0", "DPI_Value3", "8"}).status, 0);
    quillet::ini::WriteProfileInt(settingsFile, "Setting", "Totle", 3);
    const auto all = Run({"global"});
    EXPECT_EQ(all.status, 0);
    EXPECT_EQ(all.out, "lan_id=1\nShow_TrayIcon=1\nShow_OSD=1\nCurrent=0\nActive=0\n");

    const std::string before = ReadFile(settingsFile);
    struct Refused {
        const char* key;
        const char* value;
        const char* said;
    };
    const Refused refused[] = {
        {"lan_id", "2", "lan_id must be a whole number from 0 to 1, not '2'"},
        {"Show_TrayIcon", "-1", "from 0 to 1"},
        {"Show_OSD", "yes", "from 0 to 1"},
        {"Active", "3", "Active must be a whole number from 0 to 2"},
        {"current", "6", "from 0 to 2"},
    };
    for (const Refused& r : refused) {
        const auto result = Run({"global", r.key, r.value});
        EXPECT_EQ(result.status, 1) << r.key;
        EXPECT_NE(result.err.find(r.said), std::string::npos) << result.err;
    }
    EXPECT_EQ(ReadFile(settingsFile), before) << "nothing written";

    for (const auto& [key, value] : {std::pair{"lan_id", "0"}, {"show_trayicon", "0"}, {"Active", "2"}})
        EXPECT_EQ(Run({"global", key, value}).status, 0) << key;
    EXPECT_EQ(Stored("lan_id"), 0);
    EXPECT_EQ(Stored("Show_TrayIcon"), 0);
    EXPECT_EQ(Stored("Active"), 2);
    EXPECT_EQ(Run({"global", "ACTIVE"}).out, "Active=2\n");
}

}  // namespace

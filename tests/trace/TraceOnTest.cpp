#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

#include "platform/os/trace/TraceLog.h"
#include "recoil/RecoilStore.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace quillet {
namespace {

class TraceOnTest : public ::testing::Test {
protected:
    test::TempDir folder;
    test::ScopedEnv state_{"XDG_STATE_HOME", folder.path()};

    // The message texts of the log, after checking every line's prefix.
    std::vector<std::string> Messages()
    {
        std::vector<std::string> out;
        std::istringstream in(test::ReadFile(TraceFilePath()));
        const std::regex line(R"((\d\d):(\d\d):(\d\d):(\d\d\d) ::  (.*))");
        for (std::string text; std::getline(in, text);) {
            std::smatch m;
            EXPECT_TRUE(std::regex_match(text, m, line)) << text;
            if (m.size() == 6) out.push_back(m[5]);
        }
        return out;
    }
};

TEST_F(TraceOnTest, AppendsToTheLogAndTruncatesOnRequest)
{
    static_assert(kTraceEnabled);
    EXPECT_EQ(TraceFilePath(), folder.path() + "/Norvale/Quillet/LOG/Norvale Quillet.log");
    TraceLog("OnCreate_in");
    TraceLog("OnCreate_end", 0);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"OnCreate_in", "OnCreate_end"}));
    TraceLog("first", 1);
    TraceLogFormat("nTotal : %d, i = %d", 8, 2);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"first", "nTotal : 8, i = 2"}));
}

TEST_F(TraceOnTest, BulletStoreLoadingIsTraced)
{
    RecoilStore store(folder.file("BulletSetting"));
    test::WriteFile(store.path(), "[Setting]\nTotal=2\n");
    MacroList list;
    store.GetBulletSetting(list);
    EXPECT_EQ(Messages(), (std::vector<std::string>{
                              "GetBulletSetting_in", "GetBulletSetting_1", "GetBulletSetting_2", "nTotal : 2",
                              "nTotal : 2, i = 0", "end", "nTotal : 2, i = 1", "end", "GetBulletSetting_end"}));
}

TEST_F(TraceOnTest, UnwritableFolderIsIgnored)
{
    test::WriteFile(folder.file("Norvale"), "a file where a folder should be");
    TraceLog("lost");  // must neither throw nor crash
    EXPECT_FALSE(std::filesystem::exists(TraceFilePath()));
}

}  // namespace
}  // namespace quillet

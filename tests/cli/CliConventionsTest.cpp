// What every quilletctl command shares: exit statuses, option forms, help, standard output.
#include <gtest/gtest.h>

#include "support/CliHome.h"
#include "profile/ProfileStore.h"

using quillet::test::RunProcess;
using quillet::test::kCtl;

namespace {

class CliConventions : public quillet::test::CliHome {
protected:
    void SetUp() override { quillet::SaveStore(settings, quillet::StoreImage{}); }
};

TEST_F(CliConventions, UsageErrorsExitWithTwoAndTheUsage)
{
    struct Case {
        std::vector<std::string> args;
        std::string said;  // on stderr, before the usage
    };
    const Case cases[] = {
        {{}, "usage: quilletctl COMMAND"},
        {{"frobnicate"}, "unknown command 'frobnicate'"},
        {{"--frobnicate"}, "unknown option '--frobnicate'"},
        {{"show", "--bogus"}, "unknown option --bogus\nusage: quilletctl show"},
        {{"show", "--file"}, "option --file needs a value\nusage: quilletctl show"},
        {{"show", "--json=yes"}, "option --json takes no value"},
        {{"show", "extra"}, "show takes no argument 'extra'"},
        {{"set", "0", "DPI_Value3"}, "set needs PROFILE KEY VALUE\nusage: quilletctl set"},
        {{"export", "0"}, "usage: quilletctl export"},
        {{"macros"}, "usage: quilletctl macros"},
        {{"macros", "list", "x"}, "list takes no argument"},
        {{"report"}, "needs 'settings' or 'buttons'\nusage: quilletctl report"},
        {{"global", "nosuch"}, "no global setting 'nosuch'"},
        {{"help", "nosuch"}, "no command 'nosuch'"},
        {{"--version", "x"}, "takes no arguments"},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& a : c.args) line += a + " ";
        const auto r = Run(c.args);
        EXPECT_EQ(r.status, 2) << line << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << line << r.err;
        EXPECT_NE(r.err.find("usage: quilletctl "), std::string::npos) << line << r.err;
        EXPECT_EQ(r.out, "") << line;
    }
}

TEST_F(CliConventions, OptionValuesMayFollowAnEqualsSign)
{
    const auto spaced = Run({"show", "--file", settings, "--profile", "1", "--json"});
    const auto joined = Run({"show", "--file=" + settings, "--profile=1", "--json"});
    ASSERT_EQ(spaced.status, 0) << spaced.err;
    EXPECT_EQ(joined.status, 0) << joined.err;
    EXPECT_EQ(joined.out, spaced.out);
    EXPECT_EQ(Run({"set", "0", "DPI_Value3", "8", "--file=" + settings}).status, 0);
    quillet::StoreImage image;
    quillet::LoadStore(settings, image);
    EXPECT_EQ(image.profiles[0].dpiValue[3], 8);
}

TEST_F(CliConventions, HelpForOneCommand)
{
    const auto help = Run({"help", "set"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, Run({"set", "--help"}).out);
    EXPECT_EQ(help.out.rfind("usage: quilletctl set PROFILE KEY VALUE", 0), 0u) << help.out;
    const auto all = Run({"help"});
    EXPECT_EQ(all.status, 0);
    EXPECT_NE(all.out.find("quilletctl help [COMMAND]"), std::string::npos);
}

TEST_F(CliConventions, OutputThatCannotBeWrittenIsAFailure)
{
    for (const std::string& command : {std::string("keys"), "show --file '" + settings + "' --json", std::string("--version")}) {
        const auto r = RunProcess("/bin/sh", {"-c", "exec '" + kCtl + "' " + command + " >/dev/full"}, env);
        EXPECT_EQ(r.status, 1) << command;
        EXPECT_NE(r.err.find("cannot write to standard output"), std::string::npos)
            << command << ": " << r.err;
    }
}

}  // namespace

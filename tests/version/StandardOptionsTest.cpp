#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "../support/RunProcess.h"
#include "platform/os/version/StandardOptions.h"
#include "platform/os/version/Version.h"

using quillet::version::HandleStandardOptions;
using quillet::version::kVersion;

namespace {

constexpr quillet::version::ProgramInfo kInfo{"tool", "Does one thing well."};

struct Outcome {
    std::optional<int> status;
    std::string out;
    std::string err;
};

Outcome Handle(std::vector<const char*> argv)
{
    Outcome o;
    std::ostringstream out, err;
    o.status = HandleStandardOptions(kInfo, static_cast<int>(argv.size()), argv.data(), out, err);
    o.out = out.str();
    o.err = err.str();
    return o;
}

TEST(StandardOptions, AnswersHelpAndVersionAndRefusesEverythingElse)
{
    struct Case {
        std::vector<const char*> argv;
        std::optional<int> status;
        std::string out;  // a prefix of standard output
        std::string err;  // a part of standard error
    };
    const std::string version = "agent " + std::string(kVersion) + "\n";
    const Case cases[] = {
        {{"/usr/bin/agent"}, std::nullopt, "", ""},
        {{"/usr/bin/agent", "--version"}, 0, version, ""},
        {{"agent", "--help"}, 0, "usage: agent [--help | --version]\n\nDoes one thing well.\n", ""},
        {{"agent", "-h"}, 0, "usage: agent", ""},
        {{"agent", "--verbose"}, 2, "", "agent: unknown option '--verbose'\nusage: agent [--help | --version]\n"},
        {{"agent", "profile.ini"}, 2, "", "unexpected argument 'profile.ini'"},
        {{"agent", "--version", "x"}, 2, "", "'--version' takes no arguments"},
        {{"", "--version"}, 0, "tool " + std::string(kVersion), ""},
    };
    for (const Case& c : cases) {
        const Outcome o = Handle(c.argv);
        const std::string what = c.argv.size() > 1 ? c.argv[1] : "(none)";
        EXPECT_EQ(o.status, c.status) << what;
        EXPECT_EQ(o.out.rfind(c.out, 0), 0u) << what << ": " << o.out;
        if (c.out.empty()) {
            EXPECT_EQ(o.out, "") << what;
        }
        EXPECT_NE(o.err.find(c.err), std::string::npos) << what << ": " << o.err;
        if (c.err.empty()) {
            EXPECT_EQ(o.err, "") << what;
        }
    }
}

TEST(StandardOptions, AFailedWriteOfTheAnswerIsAFailure)
{
    std::ostringstream out, err;
    out.setstate(std::ios::badbit);
    const char* argv[] = {"agent", "--version"};
    EXPECT_EQ(HandleStandardOptions(kInfo, 2, argv, out, err), 1);
    EXPECT_NE(err.str().find("cannot write"), std::string::npos);
}

// Every program built here reports the build's one version, without needing a display.
TEST(StandardOptions, EveryProgramReportsTheSameVersion)
{
    for (const char* program : {"hid", "quilletctl", "Gaming"}) {
        const std::string path = QUILLET_BINARY_DIR "/program/" + std::string(program);
        if (!std::filesystem::exists(path))
            continue;  // not built in this configuration
        const auto r = quillet::test::RunProcess(path, {"--version"}, {"DISPLAY=", "WAYLAND_DISPLAY="});
        EXPECT_EQ(r.status, 0) << program << ": " << r.err;
        EXPECT_EQ(r.out, std::string(program) + " " + std::string(kVersion) + "\n");
        EXPECT_EQ(r.err, "") << program;
    }
}

}  // namespace

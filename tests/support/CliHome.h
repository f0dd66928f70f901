#pragma once
// quilletctl run with a home folder of its own; the settings file is made by each fixture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/RunProcess.h"
#include "support/TempDir.h"

namespace quillet::test {

inline const std::string kCtl = QUILLET_BINARY_DIR "/program/quilletctl";

class CliHome : public ::testing::Test {
protected:
    TempDir home;
    std::vector<std::string> env{"XDG_CONFIG_HOME=" + home.path() + "/config", "HOME=" + home.path()};
    std::string settings = home.file("Quillet");

    // `more` adds to (or overrides) the home's environment.
    ProcessResult Run(const std::vector<std::string>& args, const std::string& input = {},
                      const std::vector<std::string>& more = {})
    {
        std::vector<std::string> all = env;
        all.insert(all.end(), more.begin(), more.end());
        return RunProcess(kCtl, args, all, input);
    }
};

}  // namespace quillet::test

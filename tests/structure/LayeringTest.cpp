// The libraries below the programs never reach up into a program's folder: a store or a
// codec that includes the configurator's or the agent's headers ties every user of it to them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Include lines of `folder`'s sources that name one of the program folders.
std::vector<std::string> UpwardIncludes(const fs::path& folder)
{
    static const std::regex include(R"re(^\s*#\s*include\s*"(configurator|agent|cli)/)re");
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        std::ifstream in(entry.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n)
            if (std::regex_search(line, include))
                found.push_back(fs::relative(entry.path(), folder.parent_path()).string() + ":" + std::to_string(n) + ": " + line);
    }
    return found;
}

}  // namespace

TEST(Layering, LibrariesBelowTheProgramsDoNotIncludeThem)
{
    const fs::path src = fs::path(QUILLET_SOURCE_DIR) / "src";
    for (const char* layer : {"platform", "profile", "device", "macro", "recoil", "keys", "skin", "dialogs"}) {
        SCOPED_TRACE(layer);
        ASSERT_TRUE(fs::is_directory(src / layer));
        EXPECT_EQ(UpwardIncludes(src / layer), std::vector<std::string>{});
    }
}

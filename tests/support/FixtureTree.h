#pragma once
// A throw-away sysfs + /dev tree made of the fixture hidraw nodes, in the order given.

#include <filesystem>
#include <initializer_list>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "support/TempDir.h"

namespace quillet::test {

class FixtureTree {
public:
    // nodes: (hidraw node name, fixture node folder under tests/fixtures/device/hidraw-nodes)
    explicit FixtureTree(std::initializer_list<std::pair<std::string, std::string>> nodes, bool withDevNodes = true)
    {
        namespace fs = std::filesystem;
        root_ = folder_.path();
        const fs::path classDir = root_ / "sys" / "class" / "hidraw";
        fs::create_directories(classDir);
        fs::create_directories(root_ / "dev");
        for (const auto& [node, fixture] : nodes) {
            fs::create_directories(classDir / node);
            fs::create_directory_symlink(
                fs::path(QUILLET_TEST_FIXTURES) / "device" / "hidraw-nodes" / fixture, classDir / node / "device");
            if (withDevNodes) std::ofstream(root_ / "dev" / node).put('\0');
        }
    }

    std::string root() const { return root_.string(); }
    std::string sys() const { return (root_ / "sys").string(); }
    std::string dev() const { return (root_ / "dev").string(); }
    std::string node(const std::string& name) const { return (root_ / "dev" / name).string(); }

private:
    TempDir folder_;
    std::filesystem::path root_;
};

}  // namespace quillet::test

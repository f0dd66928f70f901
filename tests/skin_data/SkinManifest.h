#pragma once
// The skin test's two lists: the keys the programs read (keys.txt) and the rectangles that
// must not overlap (overlaps.txt).
#include <string>
#include <vector>

namespace quillet::skintest {

struct KeyEntry {
    std::string section, key, kind, window;
};

struct Manifest {
    std::vector<KeyEntry> keys;
    std::vector<std::string> files;
};

struct Token {  // SECTION:KEY, or a fixed place
    std::string section, key;
    bool fixed = false;
    int left = 0, top = 0, width = 0, height = 0;
    std::string Label() const { return fixed ? key : section + ":" + key; }
};

struct OverlapRule {
    std::string name;
    int columnShift = 0;            // 0 for a plain group
    std::vector<Token> columns;     // repeated per bullet column
    std::vector<Token> others;
};

// Empty result and a message in `error` when a file cannot be read or a line is malformed.
Manifest LoadManifest(const std::string& path, std::string& error);
std::vector<OverlapRule> LoadOverlapRules(const std::string& path, std::string& error);

}  // namespace quillet::skintest

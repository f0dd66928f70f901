#pragma once
// Reads and changes single keys of a KDE configuration file (kdeglobals, kcminputrc) in
// $XDG_CONFIG_HOME, leaving every other line as it was.

#include <string>

namespace quillet::platform {

// "" when the key (or the file) is not there.
std::string KdeConfigValue(const std::string& file, const std::string& group, const std::string& key);
// An empty value removes the key. The file is replaced in one step.
bool SetKdeConfigValue(const std::string& file, const std::string& group, const std::string& key,
                       const std::string& value);

}  // namespace quillet::platform

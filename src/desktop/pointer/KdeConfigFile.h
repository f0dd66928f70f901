#pragma once
// Reads and changes single keys of a KDE configuration file (kdeglobals, kcminputrc) in
// $XDG_CONFIG_HOME, leaving every other byte of the file as it was.

#include <string>

namespace quillet::platform {

// "" when the key (or the file) is not there. A key's markers ("Key[$i]=") are not part of its
// name; a translated entry ("Key[de]=") is another key.
std::string KdeConfigValue(const std::string& file, const std::string& group, const std::string& key);

// Written; Immutable: KDE's "[$i]" marks the key, its group or the file as not to be changed
// (an administrator's setting), so it was left as it is; Failed: the file could not be read
// or replaced.
enum class KdeWrite { Written, Immutable, Failed };
// An empty value removes the key. The file is replaced in one step.
KdeWrite SetKdeConfigValue(const std::string& file, const std::string& group, const std::string& key,
                           const std::string& value);
// Whether KDE would refuse a change of the key (see Immutable).
bool KdeConfigImmutable(const std::string& file, const std::string& group, const std::string& key);

}  // namespace quillet::platform

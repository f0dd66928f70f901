#pragma once
// Skin folders and files are named as on a case-insensitive file system ("skins" = "Skins").

#include <string>
#include <string_view>

namespace quillet::skin {

// base + "/" + relative, each component of relative matched case-insensitively against
// what exists ('\' and '/' both separate). Components that do not exist are kept as written.
std::string ResolveCaseInsensitive(const std::string& base, std::string_view relative);

// The folder the skin lives under: the program folder unless a test or tool set another.
std::string SkinRoot();
void SetSkinRoot(const std::string& folder);  // empty restores the program folder

// A path below SkinRoot(), resolved case-insensitively.
std::string SkinPath(std::string_view relative);

}  // namespace quillet::skin

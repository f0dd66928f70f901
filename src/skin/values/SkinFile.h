#pragma once
// The active skin-and-language file and the lookups every skinned window makes in it.
// Nothing is cached: each call reads the file again, so a language switch takes effect
// on the next draw or layout pass.

#include <cstdint>
#include <string>
#include <string_view>

namespace quillet::skin {

// "Lan/skin_En.ini" for language id 1, "Lan/skin_Cs.ini" for every other id.
std::string_view SkinFileName(int32_t lanId);

// Makes the file of that language below SkinRoot() the active one and returns its path.
std::string SelectSkinLanguage(int32_t lanId);
// The active file's full path (the English file until a language is selected).
std::string SkinFile();
void SetSkinFile(const std::string& path);

// The value of section/key of the active file (or of the given file): empty when the
// file, section or key is missing; at most 4095 characters.
std::string ReadSkinValue(std::string_view section, std::string_view key);
std::string ReadSkinValue(const std::string& file, std::string_view section, std::string_view key);

// Menu and function texts: section "FUNC_STRING", key = id in upper-case hex ("A0").
std::string FunctionText(uint32_t id);

// "GLOBAL"/"FONT", default "Segoe UI".
std::string SkinFontFace();

}  // namespace quillet::skin

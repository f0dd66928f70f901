#pragma once
// Pattern exchange files (".mmac"): an INI file with one section "BulletProfile".

#include <string>
#include <string_view>

#include "macro/MacroFile.h"
#include "macro/MacroList.h"

namespace quillet {

inline constexpr std::string_view kPatternFileSection = "BulletProfile";
inline constexpr std::string_view kPatternFileExtension = ".mmac";

// Writes "Name", "Macro" and "BulletNum" -1 into the file's section; other sections and keys
// of an existing file stay. False when the file cannot be written.
bool ExportPatternFile(const MacroRecord& entry, const std::string& path);

// Appends the file's pattern to the list with a fresh number and the file's name, made
// distinct from the list's names. The store is not written; the caller saves the list.
ImportResult ImportPatternFile(MacroList& list, const std::string& path);

}  // namespace quillet

#pragma once
// Number and name proposals shared by the macro and the pattern list.

#include <string>
#include <string_view>

#include "macro/MacroList.h"

namespace quillet {

// Skin text ids of the base names.
inline constexpr int kMacroBaseNameId = 0x90;
inline constexpr int kPatternBaseNameId = 0x91;

// "<base> <n>".
std::string NumberedName(std::string_view baseName, int n);

// The smallest number 0..99 that no entry uses; -1 when all are taken.
int NextFreeNumber(const MacroList& list);

// The first "<base> <n>", n = 1, 2, ..., that no entry is named (case-sensitive).
std::string DefaultName(const MacroList& list, std::string_view baseName);

// An imported name made distinct from the list's names by appending "-1" for every name
// it equals, compared in list order.
std::string UniqueImportName(const MacroList& list, std::string name);

}  // namespace quillet

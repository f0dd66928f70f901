#pragma once
// The list index that the macro and the pattern store share: section "Setting" holds
// "Total" and, per list index, a key named by the index whose value is the entry's number.

#include <string>
#include <string_view>

#include "macro/MacroList.h"

namespace quillet {

namespace ini { class IniDocument; }

namespace store_index {

// "Total" brought into 0..100.
int Total(const ini::IniDocument& doc);
// The number of list entry `index`; the index itself when its key is missing.
int NumberOf(const ini::IniDocument& doc, int index);
// Appends `number`: key "Total" gets it, then "Total" grows by one.
void Register(ini::IniDocument& doc, int number);
// Empties the document and writes "Total" and the index keys of `list`.
void Rewrite(ini::IniDocument& doc, const MacroList& list);

// The number at list index `index` in the file at `path`; -1 when absent or for index -1.
int NumberAt(const std::string& path, int index);
// "Name" of `section`, or "<base> <number+1>" where that is empty; the base for number -1.
std::string NameOf(const std::string& path, const std::string& section, int number, std::string_view baseName);

}  // namespace store_index

}  // namespace quillet

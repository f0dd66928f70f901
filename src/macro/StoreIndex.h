#pragma once
// The list index that the macro and the pattern store share: section "Setting" holds
// "Total" and, per list index, a key named by the index whose value is the entry's number.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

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
// Registers `number` unless the index lists it already: an entry saved by its editor after
// another program removed it from the index stays in the list instead of becoming a hidden
// section.
void KeepListed(ini::IniDocument& doc, int number);
// Upper bound of the entries read from an index, whatever "Total" claims.
inline constexpr int kMaxIndexEntries = 65536;
// Every number of the index, as many as "Total" says (a list shows only the first 100).
std::vector<int> AllNumbers(const ini::IniDocument& doc);
// Writes the index: "Total" and one key per number; index keys beyond them are removed.
void WriteIndex(ini::IniDocument& doc, const std::vector<int>& numbers);
// The lowest number not in `numbers`.
int FreeNumber(const std::vector<int>& numbers);

// Writes onto the store's document what changed from `base` (the list as last read) to
// `list`, and keeps everything else the file holds, also entries no list shows: an entry of
// `base` missing from `list` loses its index key and section, an entry new to `list` joins the
// index (when the file already uses its number, it takes a free one, in `list` too), and each
// new or changed entry is written by `write`. Without `base`, every entry of `list` is
// written and leads the index in list order; the file's other entries follow.
void MergeChanges(ini::IniDocument& doc, const MacroList* base, MacroList& list,
                  const std::function<std::string(int number)>& sectionOf,
                  const std::function<void(ini::IniDocument&, const MacroRecord&)>& write);
// Adds `number` to the index, or a free number when the file uses it already; returns the
// number added.
int AddNumber(ini::IniDocument& doc, int number);
// AddNumber and `write` (given the number added) in one transaction on the file at `path`.
bool AddEntry(const std::string& path, int number, const std::function<void(ini::IniDocument&, int)>& write,
              int* numberAdded);

// The number at list index `index` in the file at `path`; -1 when absent or for index -1.
int NumberAt(const std::string& path, int index);
// "Name" of `section`, or "<base> <number+1>" where that is empty; the base for number -1.
std::string NameOf(const std::string& path, const std::string& section, int number, std::string_view baseName);

}  // namespace store_index

}  // namespace quillet

#pragma once
// Macro exchange files (".mac"): an INI file with one section "MacroProfile".

#include <functional>
#include <string>
#include <string_view>

#include "macro/MacroList.h"
#include "macro/MacroRecord.h"

namespace quillet {

namespace ini { class IniDocument; }

inline constexpr std::string_view kMacroFileSection = "MacroProfile";
inline constexpr std::string_view kMacroFileExtension = ".mac";

// Writes "Name", "Macro", "ReaptTimes", "ReaptType" into the file's section; other sections
// and keys of an existing file stay. False when the file cannot be written.
bool ExportMacroFile(const MacroRecord& record, const std::string& path);

struct ImportResult {
    bool sectionFound = false;  // the file had the exchange section
    int index = -1;             // list index of the new entry; -1 when the list was full
};

// Appends the file's macro to the list with a fresh number and the file's name, made
// distinct from the list's names. A file without the section still adds an entry (empty name, no events).
// The store is not written; the caller saves the list.
ImportResult ImportMacroFile(MacroList& list, const std::string& path);

// What the macro and the pattern file share: "Name" and "Macro" of `section`, then the
// format's own keys (`more`). Export keeps the file's other sections and keys; import
// adds an entry as ImportMacroFile describes.
bool ExportEntryFile(const MacroRecord& record, const std::string& path, std::string_view section,
                     const std::function<void(ini::IniDocument&)>& more);
ImportResult ImportEntryFile(MacroList& list, const std::string& path, std::string_view section,
                             const std::function<void(const ini::IniDocument&, MacroRecord&)>& more);

}  // namespace quillet

#pragma once
// What "macros" and "patterns" share: list, export, import and delete on a store of named
// event lists, refusing to delete an entry that a button of the settings file uses.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "macro/MacroFile.h"
#include "macro/MacroList.h"

namespace quillet::cli {

struct EntryStoreKind {
    const char* noun;          // "macro"
    const char* plural;        // "macros"
    const char* storeWhat;     // "macro store"
    const char* fileWhat;      // "macro file"
    const char* fileSection;   // "MacroProfile"
    uint8_t function;          // button function code that assigns an entry
    int firstDeletable;        // entries below this index are protected
    uint32_t baseNameId;       // language-file text that names unnamed entries
    const char* baseName;      // the English text, when no language file is found
    std::function<std::string()> defaultPath;
    std::function<bool(const std::string& path)> prepareWrite;  // e.g. seed presets
    std::function<void(const std::string& path, MacroList&)> load;
    // Writes the changes from the list as loaded (first) to the list (second).
    std::function<bool(const std::string& path, const MacroList&, MacroList&)> save;
    std::function<bool(const MacroRecord&, const std::string& file)> exportFile;
    std::function<ImportResult(MacroList&, const std::string& file)> importFile;
    std::function<std::string(const std::string& path, int number, const std::string& baseName)> nameOf;
    std::function<std::string(const MacroRecord&)> details;  // extra text for "list"
};

int RunEntryStoreCommand(const EntryStoreKind& kind, const std::vector<std::string>& argv);

}  // namespace quillet::cli

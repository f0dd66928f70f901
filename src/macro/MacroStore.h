#pragma once
// The "MacroSetting" file: the index of macros in section "Setting" and one section
// "MacroProfile<number>" per macro. Reads load the file once; every write is one locked
// transaction whose text equals that of the key-by-key writes in the same order.

#include <string>
#include <string_view>
#include <vector>

#include "macro/MacroList.h"
#include "macro/MacroRecord.h"
#include "macro/MacroUsage.h"
#include "profile/ButtonAssignment.h"

namespace quillet {

namespace ini { class IniDocument; }

class MacroStore {
public:
    explicit MacroStore(std::string path);
    // The user's store (paths::MacroStorePath()).
    static MacroStore User();

    const std::string& path() const { return path_; }

    // Fills the list from the file: "Total" entries (at most 100), numbers from the index
    // keys (default: the index), records from their sections (defaults when missing).
    void GetMacroSetting(MacroList& list) const;
    // Rereads entry `index` of the list from its section; returns the name.
    std::string ReadMacroRecord(MacroList& list, int index) const;
    // Writes what changed from `base` (the list as read) to `list` and keeps everything else in
    // the file (see store_index::MergeChanges; a new entry may get another number).
    bool SaveMacroSetting(const MacroList& base, MacroList& list) const;
    // Writes every entry of the list, first in the index and in list order, and keeps the rest.
    bool SaveMacroSetting(const MacroList& list) const;
    // Appends `number` to the index keys.
    bool RegisterNewMacro(int number) const;
    // "Name", "ReaptTimes", "ReaptType", "Macro" of section "MacroProfile<number>"; the number
    // joins the index again when another program removed it meanwhile.
    bool WriteMacroRecord(int number, const MacroRecord& record) const;
    // RegisterNewMacro and WriteMacroRecord in one transaction (saving a new macro). When the
    // file already uses `number`, a free one is taken and given back in `numberAdded`.
    bool AddMacro(int number, const MacroRecord& record, int* numberAdded = nullptr) const;
    // One macro by number, for the editor.
    MacroRecord LoadMacroRecord(int number) const;
    // The number at list index `index` in the file; -1 when absent or for index -1.
    int MacroNumberAt(int index) const;
    // The display name of a macro number (see NumberedName for the fallbacks).
    std::string MacroNameOf(int number, std::string_view baseName) const;
    // Refreshes the events of a macro button from the store (function 0xA6, source not -1).
    void CopyMacroToButton(ButtonAssignment& button) const;
    void CopyMacroToButton(const ini::IniDocument& doc, ButtonAssignment& button) const;
    // Deletes entry `index` unless it is in use, then removes it from the file.
    DeleteResult DeleteMacro(MacroList& list, int index, const std::vector<int>& marks) const;

    static std::string SectionName(int number);

private:
    std::string path_;
};

// The built-in one-key macro of button function 0xAC..0xB2: press, 30 ms, release.
MacroEventArray BuiltInMacro(int function);
// For a button with function 0xAC..0xB2: its built-in events and count 3.
void CopyBuiltInToButton(ButtonAssignment& button);

}  // namespace quillet

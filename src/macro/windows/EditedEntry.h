#pragma once
// The store entry an editor (macro or recoil pattern) has open, and the one rule both save by:
// an entry that another program put in place of the open one while it was open (its name in
// the store is no longer the one the editor loaded) is kept, and the editor's is saved as a
// new entry.

#include <string>

namespace quillet::macro {

struct EditedEntry {
    int number = -1;          // the entry's number in its store (a proposal for a new one)
    bool isNew = true;        // no stored entry was opened (or it was gone)
    std::string loadedName;   // the name it had in the store when it was opened

    // Whether the save adds a new entry, given the name the store holds at `number` now.
    bool savesAsNew(const std::string& nameInStoreNow)
    {
        if (!isNew && nameInStoreNow != loadedName) isNew = true;
        return isNew;
    }
};

}  // namespace quillet::macro

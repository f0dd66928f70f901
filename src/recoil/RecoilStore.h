#pragma once
// The "BulletSetting" file: the index of patterns in section "Setting" and one section
// "BulletProfile<number>" per pattern. Every write is one locked transaction whose text
// equals that of the key-by-key writes in the same order.

#include <string>
#include <string_view>
#include <vector>

#include "macro/MacroList.h"
#include "macro/MacroUsage.h"
#include "profile/ButtonAssignment.h"
#include "recoil/PatternRecord.h"

namespace quillet {

namespace ini { class IniDocument; }

// Presets (list entries 0..7) are protected from deletion.
inline constexpr int kFirstDeletablePattern = 8;

class RecoilStore {
public:
    explicit RecoilStore(std::string path);
    // The user's store (paths::RecoilStorePath()).
    static RecoilStore User();

    const std::string& path() const { return path_; }

    // Fills the list (name, number, events) from the file; at most 100 entries.
    void GetBulletSetting(MacroList& list) const;
    // Rereads "Name" and "Macro" of entry `index` from its section; returns the name.
    std::string ReadPatternRecord(MacroList& list, int index) const;
    // Writes what changed from `base` (the list as read) to `list`, keeping everything else in
    // the file (see store_index::MergeChanges); a pattern written gets "BulletNum" -1.
    bool SaveBulletSetting(const MacroList& base, MacroList& list) const;
    // Writes every entry of the list, first in the index and in list order, and keeps the rest.
    bool SaveBulletSetting(const MacroList& list) const;
    bool RegisterNewPattern(int number) const;
    // "Name", "ReaptTimes" 0, "ReaptType", "BulletNum" and "Macro" built from the steps
    // (the bullet count brought into 1..8); the number joins the index again when another
    // program removed it meanwhile.
    bool WritePatternRecord(int number, const PatternRecord& record) const;
    // Only "BulletNum" and "Macro" built from the steps (the selection dialog's write-back);
    // the name and repeat keys stay.
    bool WriteBullets(int number, int bulletCount, const std::array<BulletStep, kMaxBullets>& steps) const;
    // RegisterNewPattern and WritePatternRecord in one transaction (saving a new pattern).
    // When the file already uses `number`, a free one is taken and given back in `numberAdded`.
    bool AddPattern(int number, const PatternRecord& record, int* numberAdded = nullptr) const;
    // One pattern by number for the editor; the bullet count is brought into 1..8 and the
    // steps are read back from the events.
    PatternRecord LoadPatternRecord(int number) const;
    int PatternNumberAt(int index) const;
    std::string PatternNameOf(int number, std::string_view baseName) const;
    // Writes the eight presets when the file does not exist; true when it did so.
    bool SeedPresets() const;
    // Refreshes the events of a pattern button from the store (function 0xA7, source not -1).
    void CopyPatternToButton(ButtonAssignment& button) const;
    void CopyPatternToButton(const ini::IniDocument& doc, ButtonAssignment& button) const;
    // Deletes entry `index` (8 or above) unless it is in use, then removes it from the file.
    DeleteResult DeletePattern(MacroList& list, int index, const std::vector<int>& marks) const;

    static std::string SectionName(int number);

private:
    std::string path_;
};

}  // namespace quillet

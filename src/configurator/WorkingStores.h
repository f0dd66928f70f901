#pragma once
// The configurator's working copies of its three stores, without any widget: the settings
// file's image, the copy taken at the last load or apply, and the macro and pattern lists.
// Nothing reaches a file except through GetAllSetting (which may seed the pattern store),
// ApplyProfile and ImportProfile.

#include <string>

#include "macro/MacroList.h"
#include "platform/os/fileio/FileResult.h"
#include "macro/MacroStore.h"
#include "profile/StoreImage.h"
#include "recoil/RecoilStore.h"

namespace quillet::configurator {

class WorkingStores {
public:
    struct Paths {
        std::string settings, macros, patterns;
        // The user's stores.
        static Paths User();
    };

    explicit WorkingStores(Paths paths);

    const Paths& paths() const { return paths_; }
    MacroStore macroStore() const { return MacroStore(paths_.macros); }
    RecoilStore recoilStore() const { return RecoilStore(paths_.patterns); }

    StoreImage& store() { return store_; }
    const StoreImage& store() const { return store_; }
    // The image as it was at the last load or apply.
    StoreImage& saved() { return saved_; }
    const StoreImage& saved() const { return saved_; }
    MacroList& macros() { return macros_; }
    const MacroList& macros() const { return macros_; }
    MacroList& patterns() { return patterns_; }
    const MacroList& patterns() const { return patterns_; }

    int currentSlot() const;
    ProfileSettings& currentProfile() { return store_.profiles[std::size_t(currentSlot())]; }
    const ProfileSettings& currentProfile() const { return store_.profiles[std::size_t(currentSlot())]; }

    // Loads the settings file (or `path`), seeds the pattern presets when that store is missing,
    // takes the saved copy and reads both lists. A settings file that exists but cannot be
    // read changes nothing (no defaults in its place) and names itself in the result.
    fileio::FileResult GetAllSetting(const std::string& path = {});

    // Takes in the settings file as another program left it: values the window has not changed
    // since it last read or wrote them follow the file, its own changes stay. False when the
    // file cannot be read (the window keeps what it has). True when the window's image changed.
    bool TakeInSettings();
    // Read a list again from its file (there are no unsaved changes in a list).
    void ReloadMacros();
    void ReloadPatterns();
    // Write what changed in a list since it was read, keeping what others wrote (see
    // MacroStore::SaveMacroSetting).
    bool SaveMacros();
    bool SavePatterns();

    // Makes `slot` the current profile; false when it already was (or is out of range).
    bool SelectProfile(int slot);
    // Gives every slot without a name "<base> <slot + 1>".
    void FillDefaultNames(const std::string& baseName);

    enum class RenameResult { Renamed, Unchanged, Duplicate };
    // Renames the current profile unless another counted slot has exactly that name. The name
    // is cut to the field's width.
    RenameResult RenameCurrent(const std::string& name);

    // Writes the macro store, makes the current profile the active one, copies the events of
    // macros, patterns and one-key macros into its buttons and writes the window's changes
    // over the settings file as it is now.
    // On a failed write nothing further is written, the saved copy and the active profile stay
    // as they were, and the result names the file and the reason.
    fileio::FileResult ApplyProfile();

    // Factory reset of the current profile in memory; the background picture path is emptied.
    void ResetCurrentProfile();

    // Reads an exchange file into the current slot (named after the file), writes that slot and
    // the global settings to the settings file and loads everything again. On a failure (the
    // file named in the result) nothing changes, so the window's other edits are kept.
    fileio::FileResult ImportProfile(const std::string& file);
    bool ExportProfile(const std::string& file) const;

private:
    Paths paths_;
    StoreImage store_;
    StoreImage saved_;
    MacroList macros_;
    MacroList patterns_;
    MacroList macrosRead_;    // the lists as last read or written
    MacroList patternsRead_;
};

}  // namespace quillet::configurator

#pragma once
// Which programs bring which profile to the mouse while their window is in front.
//
// The rules live in a file of their own beside the settings file ("Programs"), so the settings
// file keeps exactly the keys other copies of it expect. One section per profile slot,
// "[Profile0]" to "[Profile5]", with "Program1", "Program2", ... naming a program each:
//
//     [Profile2]
//     Program1=supertuxkart
//     Program2=Steam
//
// A program is named by its executable's base name or by its window class; names compare
// without letter case. A name is listed for one profile at most.

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "profile/StoreImage.h"

namespace quillet {

namespace ini { class IniDocument; }

// What is known of the window in front; any part may be empty.
struct FrontWindow {
    std::string executable;   // base name of the process's executable
    std::string instance;     // X11 WM_CLASS instance, or the Wayland app_id
    std::string windowClass;  // X11 WM_CLASS class, or the Wayland app_id
    bool operator==(const FrontWindow&) const = default;
    bool Empty() const { return executable.empty() && instance.empty() && windowClass.empty(); }
};

class ProgramRules {
public:
    static constexpr std::size_t kMaxPerProfile = 64;
    static constexpr std::size_t kMaxNameBytes = 255;

    // Why a name cannot be listed; empty when it can. The name is taken trimmed.
    static std::string CheckName(std::string_view name);

    // Reads what can be used and drops the rest: blank or unusable names, a name listed twice
    // (the lower slot keeps it), entries beyond kMaxPerProfile. Never fails.
    static ProgramRules FromDocument(const ini::IniDocument& doc);
    std::string Serialize() const;
    // The entries of a rules file's text that FromDocument does not carry, so that a rewrite
    // from the rules drops them: a duplicate section or key, a key past the cap, a name that
    // cannot be listed or is listed twice, any other key. As "[Section] line", at most
    // kMaxPerProfile of them.
    static std::vector<std::string> Dropped(std::string_view text);

    const std::vector<std::string>& Programs(int slot) const;
    // The slot that lists `name`, or -1.
    int SlotOf(std::string_view name) const;
    // The slot whose programs match the window (executable first, then instance, then class),
    // considering slots below `slotCount` only; -1 when none.
    int Match(const FrontWindow& window, int slotCount = kProfileSlots) const;

    enum class Change { Done, Unchanged, BadSlot, BadName, OtherSlot, Full, NotListed };
    // Adds a trimmed name to a slot; OtherSlot when another slot lists it (`*other` tells which).
    Change Add(int slot, std::string_view name, int* other = nullptr);
    Change Remove(int slot, std::string_view name);
    // Replaces a slot's whole list (the configurator's dialog); names as Add takes them.
    Change Replace(int slot, const std::vector<std::string>& names, int* other = nullptr,
                   std::string* badName = nullptr);

    // One slot's edits, laid over the rules as they are now (another program may have changed
    // them since the edits began): the removed names go, the added ones come (names as Add
    // takes them; one another slot lists by now is refused).
    Change ApplyEdits(int slot, const std::vector<std::string>& added, const std::vector<std::string>& removed,
                      int* other = nullptr, std::string* badName = nullptr);

    // Whether two names are the same program (no letter case, blanks around ignored).
    static bool SameName(std::string_view a, std::string_view b);

    bool operator==(const ProgramRules&) const = default;

private:
    // Adds the names to `trial` and takes it as the rules; nothing changes when one cannot be added.
    Change AdoptWithAdded(ProgramRules trial, int slot, const std::vector<std::string>& added, int* other,
                          std::string* badName);

    std::array<std::vector<std::string>, kProfileSlots> programs_;
};

// The rules file beside the settings file.
std::string ProgramRulesPath(const std::string& settingsPath);

// Reads the rules; a missing file means no rules. False (errno says why) when the file exists but
// cannot be read; `rules` is then empty.
bool LoadProgramRules(const std::string& path, ProgramRules& rules);
// A locked read-modify-write of the rules file: `edit` changes the rules as they are on disk at
// that moment and returns whether to write them. False when the file could not be read or written.
// `dropped`, when given, gets the entries the rewrite could not keep (see ProgramRules::Dropped).
bool UpdateProgramRules(const std::string& path, const std::function<bool(ProgramRules&)>& edit,
                        std::vector<std::string>* dropped = nullptr);

// The file beside the settings file that names the program's profile the mouse holds for the
// time being ("[Mouse] Slot="); it exists only while one does.
std::string ProgramInForcePath(const std::string& settingsPath);
// The slot it names; -1 when it is missing, unreadable or names none.
int ReadProgramInForce(const std::string& path);
bool WriteProgramInForce(const std::string& path, int slot);

}  // namespace quillet

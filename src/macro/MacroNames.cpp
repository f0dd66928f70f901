#include "macro/MacroNames.h"

#include <array>

namespace quillet {

std::string NumberedName(std::string_view baseName, int n)
{
    std::string name(baseName);
    name += ' ';
    name += std::to_string(n);
    return name;
}

int NextFreeNumber(const MacroList& list)
{
    std::array<bool, MacroList::kMaxEntries> used{};
    for (const MacroRecord& r : list)
        if (r.number >= 0 && r.number < MacroList::kMaxEntries) used[static_cast<std::size_t>(r.number)] = true;
    for (int n = 0; n < MacroList::kMaxEntries; ++n)
        if (!used[static_cast<std::size_t>(n)]) return n;
    return -1;
}

std::string DefaultName(const MacroList& list, std::string_view baseName)
{
    // At most size() names can be taken, so n = size() + 1 is always free.
    for (int n = 1;; ++n) {
        std::string name = NumberedName(baseName, n);
        if (!list.HasName(name)) return name;
    }
}

std::string UniqueImportName(const MacroList& list, std::string name)
{
    // One pass in list order, as the import has always named; repeated until nothing
    // matches, so a "-1" name earlier in the list cannot leave a duplicate behind.
    for (bool changed = true; changed;) {
        changed = false;
        for (const MacroRecord& r : list) {
            if (r.name == name) {
                name += "-1";
                changed = true;
            }
        }
    }
    return name;
}

}  // namespace quillet

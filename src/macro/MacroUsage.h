#pragma once
// Which list entries the buttons of a profile use, and deletion that respects it.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "macro/MacroList.h"
#include "profile/ButtonAssignment.h"

namespace quillet {

// The in-use mark of every row: 0, or the index + 1 of a button whose function is
// `function` and whose assigned entry's display name (nameOf(source number)) equals the
// row's name. Rows are matched by name, so every row of a shared name is marked.
std::vector<int> InUseMarks(const MacroList& list, std::span<const ButtonAssignment> buttons,
                            uint8_t function, const std::function<std::string(int)>& nameOf);

enum class DeleteResult { Deleted, Ignored, InUse };

// Removes entry `index` unless it is below `firstDeletable` or out of range (Ignored) or
// its mark is not 0 (InUse).
DeleteResult DeleteEntry(MacroList& list, int index, const std::vector<int>& marks, int firstDeletable);

}  // namespace quillet

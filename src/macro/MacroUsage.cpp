#include "macro/MacroUsage.h"

namespace quillet {

std::vector<int> InUseMarks(const MacroList& list, std::span<const ButtonAssignment> buttons,
                            uint8_t function, const std::function<std::string(int)>& nameOf)
{
    std::vector<int> marks(static_cast<std::size_t>(list.size()), 0);
    for (std::size_t b = 0; b < buttons.size(); ++b) {
        if (buttons[b].function != function) continue;
        const std::string name = nameOf(buttons[b].source);
        for (int row = 0; row < list.size(); ++row)
            if (list.at(row).name == name) marks[static_cast<std::size_t>(row)] = static_cast<int>(b) + 1;
    }
    return marks;
}

DeleteResult DeleteEntry(MacroList& list, int index, const std::vector<int>& marks, int firstDeletable)
{
    if (index < firstDeletable || index < 0 || index >= list.size()) return DeleteResult::Ignored;
    if (static_cast<std::size_t>(index) < marks.size() && marks[static_cast<std::size_t>(index)] != 0)
        return DeleteResult::InUse;
    list.RemoveAt(index);
    return DeleteResult::Deleted;
}

}  // namespace quillet

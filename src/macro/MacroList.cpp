#include "macro/MacroList.h"

#include <algorithm>

namespace quillet {

bool MacroList::Append(MacroRecord record)
{
    if (full()) return false;
    entries_.push_back(std::move(record));
    return true;
}

void MacroList::RemoveAt(int index)
{
    if (index < 0 || index >= size()) return;
    entries_.erase(entries_.begin() + index);
}

int MacroList::IndexOfNumber(int number) const
{
    for (int i = 0; i < size(); ++i)
        if (entries_[static_cast<std::size_t>(i)].number == number) return i;
    return -1;
}

bool MacroList::HasName(const std::string& name) const
{
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const MacroRecord& r) { return r.name == name; });
}

}  // namespace quillet

#pragma once
// The configurator's in-memory list of macros (or recoil patterns), in store order.

#include <cstddef>
#include <string>
#include <vector>

#include "macro/MacroRecord.h"

namespace quillet {

class MacroList {
public:
    static constexpr int kMaxEntries = 100;

    int size() const { return static_cast<int>(entries_.size()); }
    bool empty() const { return entries_.empty(); }
    bool full() const { return size() >= kMaxEntries; }

    const MacroRecord& at(int index) const { return entries_.at(static_cast<std::size_t>(index)); }
    MacroRecord& at(int index) { return entries_.at(static_cast<std::size_t>(index)); }

    // False (and nothing added) when the list already holds kMaxEntries entries.
    bool Append(MacroRecord record);
    // Removes one entry; the entries behind it move down by one.
    void RemoveAt(int index);
    void Clear() { entries_.clear(); }

    // Index of the first entry with this number, -1 when none.
    int IndexOfNumber(int number) const;
    bool HasName(const std::string& name) const;

    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<MacroRecord> entries_;
};

}  // namespace quillet

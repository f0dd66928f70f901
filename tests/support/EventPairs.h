#pragma once
// A stored event list as (code, value) pairs, so a whole list compares in one expectation.
#include <utility>
#include <vector>

#include "events/MacroEvent.h"

namespace quillet::test {

using Events = std::vector<std::pair<int, int>>;

inline Events EventsOf(const MacroEventArray& a)
{
    Events out;
    for (int i = 0; i < CountEvents(a); ++i) out.emplace_back(a[size_t(i)].code, a[size_t(i)].value);
    return out;
}

}  // namespace quillet::test

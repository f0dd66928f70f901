#pragma once
// One stored macro, and one entry of the macro or pattern list.

#include <cstdint>
#include <string>

#include "events/MacroEvent.h"

namespace quillet {

struct MacroRecord {
    int number = -1;            // identity in the store, 0..99
    std::string name;
    uint8_t repeatType = 0;     // 0..3; patterns keep 0
    uint8_t repeatCount = 0;    // 0..15, only for repeat type 1
    MacroEventArray events{};

    int EventCount() const { return CountEvents(events); }
};

}  // namespace quillet

#pragma once
// The keys of a profile section bound to the fields of one profile, in table order.
// Reading, validating, printing and single-key edits all walk this one list.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "profile/ProfileSettings.h"

namespace quillet {

struct ProfileField {
    enum class Kind { Int, Colour, Text, Button };
    Kind kind;
    std::string key;                    // the INI key, e.g. "DPI_Value3"
    int32_t* number = nullptr;          // Int and Colour
    std::string* text = nullptr;        // Text
    std::size_t width = 0;              // Text: field width including the terminating zero
    ButtonAssignment* button = nullptr; // Button
    int32_t defaultValue = 0;           // value when the key is absent
    int32_t min = 0, max = 0;           // Int: valid range
    int32_t fallback = 0;               // Int: value when out of range

    bool InRange(int32_t v) const { return kind != Kind::Int || (v >= min && v <= max); }
};

std::vector<ProfileField> FieldsOf(ProfileSettings& profile);

}  // namespace quillet

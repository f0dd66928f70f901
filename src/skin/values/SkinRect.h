#pragma once
// A rectangle value of the skin file: "name,left,top,width,height,text,flag".

#include <cstdint>
#include <string>
#include <string_view>

namespace quillet::skin {

struct SkinRect {
    std::string name;     // picture base name of a control
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;    // left + width
    int32_t bottom = 0;   // top + height
    std::string text;     // label or text to draw
    bool single = false;  // "TRUE" somewhere after the name

    int32_t width() const { return right - left; }
    int32_t height() const { return bottom - top; }
    bool operator==(const SkinRect&) const = default;
};

// Never fails: what cannot be read stays zero or empty.
SkinRect ParseSkinRect(std::string_view value);

}  // namespace quillet::skin

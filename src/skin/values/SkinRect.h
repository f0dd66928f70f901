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

// Never fails: what cannot be read stays zero or empty. A rectangle that reaches beyond the
// bound (see SetSkinRectBound) is read like a missing value: all zero, with its name and text.
SkinRect ParseSkinRect(std::string_view value);

// Coordinates of a skin's rectangles stay within -width..width and -height..height: a window
// has no use for a control many times its own size, and drawing one costs memory in
// proportion. The configurator sets four times its window size; until then, four times the
// largest picture side.
void SetSkinRectBound(int32_t width, int32_t height);

}  // namespace quillet::skin

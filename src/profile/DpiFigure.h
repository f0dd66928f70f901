#pragma once
// What a stage's resolution code ("DPI_Value%d") means in dots per inch.

#include <array>
#include <cstdint>

namespace quillet {

// Code 0 is "no resolution" (shown as "X"); codes outside 0..7 have no figure either.
inline int DpiFigure(int32_t code)
{
    static constexpr std::array<int, 8> kFigures{0, 600, 1200, 2000, 3000, 4000, 5000, 7000};
    return code >= 0 && code < static_cast<int32_t>(kFigures.size()) ? kFigures[static_cast<std::size_t>(code)] : 0;
}

}  // namespace quillet

#pragma once
// A settings image whose six profiles the mouse can tell apart (each its own first DPI colour),
// slot 1 active and current: a test sees from the mouse's reports which profile it holds.
#include <cstddef>

#include "profile/StoreImage.h"

namespace quillet::test {

inline StoreImage DistinctProfiles()
{
    StoreImage image;
    image.global.active = 1;
    image.global.current = 1;
    for (int slot = 0; slot < kProfileSlots; ++slot)
        image.profiles[static_cast<std::size_t>(slot)].dpiColor[0] = 0x102030 + slot;
    return image;
}

}  // namespace quillet::test

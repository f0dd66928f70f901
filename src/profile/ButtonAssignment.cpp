#include "profile/ButtonAssignment.h"

#include <array>

namespace quillet {

bool IsValidFunctionCode(int code)
{
    return (code >= 0xA0 && code <= 0xB2) || (code >= 0xC0 && code <= 0xCA) ||
           (code >= 0xD0 && code <= 0xD7) || (code >= 0xE0 && code <= 0xE6);
}

uint8_t FactoryFunctionCode(int slot)
{
    // Button 8 leaves the factory with 0, which is no valid code; it stays 0 in the store.
    static constexpr std::array<uint8_t, 8> kFactory = {0xA0, 0xA1, 0xA2, 0xD0, 0xA4, 0xA3, 0xD1, 0x00};
    return slot >= 0 && slot < 8 ? kFactory[static_cast<std::size_t>(slot)] : 0;
}

ButtonAssignment FactoryButton(int slot)
{
    ButtonAssignment b;
    b.button = static_cast<uint8_t>(slot + 1);
    b.function = FactoryFunctionCode(slot);
    b.source = -1;
    return b;
}

}  // namespace quillet

#pragma once
// The lighting page's rules without any window: which colour controls an effect offers,
// when one colour is taken, and how the RGB edits' texts become a colour.

#include <array>
#include <cstdint>
#include <string_view>

#include "profile/ProfileSettings.h"

namespace quillet::configurator {

// What the colour area offers.
enum class ColourMode : int {
    OneColour = 0,   // one colour for all seven effect colours (effect 6, or the light off)
    Cyclable = 1,    // effects 0 and 5: the cycle toggle; one colour while cycling is off
    CycleRow = 2,    // effect 1: one of the seven cycle colours is chosen
    Nothing = 3,     // effects 2, 3 and 4
};

inline constexpr int kEffectCount = 7;
inline constexpr int kFirstEffectId = 64;   // menu id and function text of effect 0

// The 24 preset colours, in button order.
extern const std::array<uint32_t, 24> kColourPresets;

ColourMode ColourModeOfEffect(int effect);
// Mode 0 while the light is off, otherwise the effect's.
ColourMode ColourModeOf(const ProfileSettings& profile);
// Whether one colour (preset, palette) may replace the seven effect colours.
bool TakesOneColour(ColourMode mode, const ProfileSettings& profile);
// Whether the RGB edits are shown: exactly when one colour is taken.
inline bool ShowsRgbEdits(ColourMode mode, const ProfileSettings& profile) { return TakesOneColour(mode, profile); }
// The colour of the preview: the chosen cycle colour in the cycle-row mode, else effect colour 0.
uint32_t PreviewColour(ColourMode mode, const ProfileSettings& profile, int chosenCell);

// The leading decimal number of an edit's text limited to 0..255 (no number or a negative one
// gives 0; any run of digits, however long, gives 255).
int ColourByteOf(std::string_view text);
// All seven effect colours = red + 256 * green + 65536 * blue.
void SetAllEffectColours(ProfileSettings& profile, uint32_t colour);

}  // namespace quillet::configurator

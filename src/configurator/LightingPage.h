#pragma once
// The lighting page: effect menu, sliders, presets, palette, RGB edits, cycle row, reset and
// background buttons. (Stub: filled in by its owner.)

#include "configurator/ConfigPage.h"

namespace quillet::configurator {

class LightingPage : public ConfigPage {
public:
    explicit LightingPage(ConfigMainDialog& dialog);
    ~LightingPage() override;
};

}  // namespace quillet::configurator

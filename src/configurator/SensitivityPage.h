#pragma once
// The sensitivity page: DPI stages, value menu, swatches, polling; pointer, wheel and double-click
// settings, gaming mode. (Stub: filled in by its owner.)

#include "configurator/ConfigPage.h"

namespace quillet::configurator {

class SensitivityPage : public ConfigPage {
public:
    explicit SensitivityPage(ConfigMainDialog& dialog);
    ~SensitivityPage() override;
};

}  // namespace quillet::configurator

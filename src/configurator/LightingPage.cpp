#include "configurator/LightingPage.h"

#include "configurator/ConfigMainDialog.h"

namespace quillet::configurator {

LightingPage::LightingPage(ConfigMainDialog& dialog) : ConfigPage(dialog) {}
LightingPage::~LightingPage() = default;

}  // namespace quillet::configurator

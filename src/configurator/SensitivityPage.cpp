#include "configurator/SensitivityPage.h"

#include "configurator/ConfigMainDialog.h"

namespace quillet::configurator {

SensitivityPage::SensitivityPage(ConfigMainDialog& dialog) : ConfigPage(dialog) {}
SensitivityPage::~SensitivityPage() = default;

}  // namespace quillet::configurator

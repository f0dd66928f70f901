#include "configurator/SwitchPair.h"

#include "skin/controls/CPngListBtn.h"

namespace quillet::configurator {

void ShowSwitchPair(skin::CPngListBtn* turnOn, skin::CPngListBtn* turnOff, bool on, bool visible)
{
    const bool focused = turnOn->hasFocus() || turnOff->hasFocus();
    turnOn->setSwitchOn(on);
    turnOff->setSwitchOn(on);
    skin::CPngListBtn* shown = on ? turnOff : turnOn;
    skin::CPngListBtn* hidden = on ? turnOn : turnOff;
    // The new one takes the focus before the pressed one hides, or Qt would pass it on.
    shown->setVisible(visible);
    if (visible && focused) shown->setFocus(Qt::TabFocusReason);
    hidden->setVisible(false);
}

}  // namespace quillet::configurator

#include "configurator/SwitchPair.h"

#include "skin/controls/CPngListBtn.h"

namespace quillet::configurator {

void ShowSwitchPair(skin::CPngListBtn* turnOn, skin::CPngListBtn* turnOff, bool on, bool visible)
{
    turnOn->setSwitchOn(on);
    turnOff->setSwitchOn(on);
    skin::CPngListBtn* offered = on ? turnOff : turnOn;
    // The focused button stays and shows the offered one: the focus does not move, so a screen
    // reader says only the new state, and Qt does not pass the focus on.
    skin::CPngListBtn* kept = turnOn->hasFocus() ? turnOn : turnOff->hasFocus() ? turnOff : offered;
    skin::CPngListBtn* gone = kept == turnOn ? turnOff : turnOn;
    kept->setShownAs(kept == offered ? nullptr : offered);
    gone->setShownAs(nullptr);
    kept->setVisible(visible);
    gone->setVisible(false);
}

}  // namespace quillet::configurator

#pragma once
// An on/off setting drawn as two buttons of which only the one offering the other value shows.

namespace quillet::skin {
class CPngListBtn;
}

namespace quillet::configurator {

// Shows `turnOn` while the setting is off and `turnOff` while it is on (neither when not
// `visible`). To a screen reader the pair is one switch in state `on`, and a press leaves the
// keyboard focus on the pressed button, which then looks and acts as the other one.
void ShowSwitchPair(skin::CPngListBtn* turnOn, skin::CPngListBtn* turnOff, bool on, bool visible);

}  // namespace quillet::configurator

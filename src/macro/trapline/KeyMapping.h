#pragma once
// Virtual-key codes and the extended-key flag of the keyboard hook's reports, taken from
// the physical key (so that a key records the same on every keyboard layout).
namespace quillet::trapline {

struct VirtualKey {
    int code = 0;            // 0: the key is not reported
    bool extended = false;   // right Ctrl/Alt, the navigation block, numpad Enter and /, Windows keys
};

// From a Linux input (evdev) key code.
VirtualKey FromEvdevCode(int evdevCode);

// From a Qt key, where no physical key code is known (synthesised input, headless platforms).
VirtualKey FromQtKey(int qtKey, bool keypad);

// From what a key event carries: the native scan code on X11 and Wayland (evdev + 8),
// the Qt key otherwise or when the code is unknown.
VirtualKey FromKeyEvent(bool xkbScanCodes, unsigned nativeScanCode, int qtKey, bool keypad);

}  // namespace quillet::trapline

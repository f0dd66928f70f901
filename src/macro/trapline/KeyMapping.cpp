#include "macro/trapline/KeyMapping.h"

#include <linux/input-event-codes.h>

#include <Qt>

namespace quillet::trapline {

namespace {

struct EvdevRow {
    int evdev;
    int vk;
    bool extended;
};

// Windows virtual keys by physical key.
constexpr EvdevRow kEvdevTable[] = {
    {KEY_ESC, 0x1B, false}, {KEY_1, 0x31, false}, {KEY_2, 0x32, false}, {KEY_3, 0x33, false},
    {KEY_4, 0x34, false}, {KEY_5, 0x35, false}, {KEY_6, 0x36, false}, {KEY_7, 0x37, false},
    {KEY_8, 0x38, false}, {KEY_9, 0x39, false}, {KEY_0, 0x30, false}, {KEY_MINUS, 0xBD, false},
    {KEY_EQUAL, 0xBB, false}, {KEY_BACKSPACE, 0x08, false}, {KEY_TAB, 0x09, false},
    {KEY_Q, 'Q', false}, {KEY_W, 'W', false}, {KEY_E, 'E', false}, {KEY_R, 'R', false},
    {KEY_T, 'T', false}, {KEY_Y, 'Y', false}, {KEY_U, 'U', false}, {KEY_I, 'I', false},
    {KEY_O, 'O', false}, {KEY_P, 'P', false}, {KEY_LEFTBRACE, 0xDB, false},
    {KEY_RIGHTBRACE, 0xDD, false}, {KEY_ENTER, 0x0D, false}, {KEY_LEFTCTRL, 0xA2, false},
    {KEY_A, 'A', false}, {KEY_S, 'S', false}, {KEY_D, 'D', false}, {KEY_F, 'F', false},
    {KEY_G, 'G', false}, {KEY_H, 'H', false}, {KEY_J, 'J', false}, {KEY_K, 'K', false},
    {KEY_L, 'L', false}, {KEY_SEMICOLON, 0xBA, false}, {KEY_APOSTROPHE, 0xDE, false},
    {KEY_GRAVE, 0xC0, false}, {KEY_LEFTSHIFT, 0xA0, false}, {KEY_BACKSLASH, 0xDC, false},
    {KEY_Z, 'Z', false}, {KEY_X, 'X', false}, {KEY_C, 'C', false}, {KEY_V, 'V', false},
    {KEY_B, 'B', false}, {KEY_N, 'N', false}, {KEY_M, 'M', false}, {KEY_COMMA, 0xBC, false},
    {KEY_DOT, 0xBE, false}, {KEY_SLASH, 0xBF, false}, {KEY_RIGHTSHIFT, 0xA1, false},
    {KEY_KPASTERISK, 0x6A, false}, {KEY_LEFTALT, 0xA4, false}, {KEY_SPACE, 0x20, false},
    {KEY_CAPSLOCK, 0x14, false}, {KEY_F1, 0x70, false}, {KEY_F2, 0x71, false},
    {KEY_F3, 0x72, false}, {KEY_F4, 0x73, false}, {KEY_F5, 0x74, false}, {KEY_F6, 0x75, false},
    {KEY_F7, 0x76, false}, {KEY_F8, 0x77, false}, {KEY_F9, 0x78, false}, {KEY_F10, 0x79, false},
    {KEY_NUMLOCK, 0x90, true}, {KEY_SCROLLLOCK, 0x91, false}, {KEY_KP7, 0x67, false},
    {KEY_KP8, 0x68, false}, {KEY_KP9, 0x69, false}, {KEY_KPMINUS, 0x6D, false},
    {KEY_KP4, 0x64, false}, {KEY_KP5, 0x65, false}, {KEY_KP6, 0x66, false},
    {KEY_KPPLUS, 0x6B, false}, {KEY_KP1, 0x61, false}, {KEY_KP2, 0x62, false},
    {KEY_KP3, 0x63, false}, {KEY_KP0, 0x60, false}, {KEY_KPDOT, 0x6E, false},
    {KEY_102ND, 0xE2, false}, {KEY_F11, 0x7A, false}, {KEY_F12, 0x7B, false},
    {KEY_KPENTER, 0x0D, true}, {KEY_RIGHTCTRL, 0xA3, true}, {KEY_KPSLASH, 0x6F, true},
    {KEY_SYSRQ, 0x2C, true}, {KEY_RIGHTALT, 0xA5, true}, {KEY_HOME, 0x24, true},
    {KEY_UP, 0x26, true}, {KEY_PAGEUP, 0x21, true}, {KEY_LEFT, 0x25, true},
    {KEY_RIGHT, 0x27, true}, {KEY_END, 0x23, true}, {KEY_DOWN, 0x28, true},
    {KEY_PAGEDOWN, 0x22, true}, {KEY_INSERT, 0x2D, true}, {KEY_DELETE, 0x2E, true},
    {KEY_PAUSE, 0x13, false}, {KEY_LEFTMETA, 0x5B, true}, {KEY_RIGHTMETA, 0x5C, true},
    {KEY_COMPOSE, 0x5D, true},
};

struct QtRow {
    int key;
    int vk;
    bool extended;
};

constexpr QtRow kQtTable[] = {
    {Qt::Key_Escape, 0x1B, false}, {Qt::Key_Tab, 0x09, false}, {Qt::Key_Backtab, 0x09, false},
    {Qt::Key_Backspace, 0x08, false}, {Qt::Key_Return, 0x0D, false}, {Qt::Key_Enter, 0x0D, true},
    {Qt::Key_Insert, 0x2D, true}, {Qt::Key_Delete, 0x2E, true}, {Qt::Key_Pause, 0x13, false},
    {Qt::Key_Print, 0x2C, true}, {Qt::Key_Home, 0x24, true}, {Qt::Key_End, 0x23, true},
    {Qt::Key_Left, 0x25, true}, {Qt::Key_Up, 0x26, true}, {Qt::Key_Right, 0x27, true},
    {Qt::Key_Down, 0x28, true}, {Qt::Key_PageUp, 0x21, true}, {Qt::Key_PageDown, 0x22, true},
    {Qt::Key_Shift, 0xA0, false}, {Qt::Key_Control, 0xA2, false}, {Qt::Key_Meta, 0x5B, true},
    {Qt::Key_Alt, 0xA4, false}, {Qt::Key_AltGr, 0xA5, true}, {Qt::Key_CapsLock, 0x14, false},
    {Qt::Key_NumLock, 0x90, true}, {Qt::Key_ScrollLock, 0x91, false}, {Qt::Key_Menu, 0x5D, true},
    {Qt::Key_Space, 0x20, false}, {Qt::Key_Minus, 0xBD, false}, {Qt::Key_Equal, 0xBB, false},
    {Qt::Key_BracketLeft, 0xDB, false}, {Qt::Key_BracketRight, 0xDD, false},
    {Qt::Key_Backslash, 0xDC, false}, {Qt::Key_Semicolon, 0xBA, false},
    {Qt::Key_Apostrophe, 0xDE, false}, {Qt::Key_QuoteLeft, 0xC0, false},
    {Qt::Key_AsciiTilde, 0xC0, false}, {Qt::Key_Comma, 0xBC, false}, {Qt::Key_Period, 0xBE, false},
    {Qt::Key_Slash, 0xBF, false},
};

constexpr QtRow kQtKeypadTable[] = {
    {Qt::Key_Asterisk, 0x6A, false}, {Qt::Key_Plus, 0x6B, false}, {Qt::Key_Minus, 0x6D, false},
    {Qt::Key_Period, 0x6E, false}, {Qt::Key_Comma, 0x6E, false}, {Qt::Key_Slash, 0x6F, true},
    {Qt::Key_Enter, 0x0D, true},
};

}  // namespace

VirtualKey FromEvdevCode(int evdevCode)
{
    for (const EvdevRow& row : kEvdevTable)
        if (row.evdev == evdevCode) return {row.vk, row.extended};
    return {};
}

VirtualKey FromQtKey(int qtKey, bool keypad)
{
    if (keypad) {
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return {0x60 + (qtKey - Qt::Key_0), false};
        for (const QtRow& row : kQtKeypadTable)
            if (row.key == qtKey) return {row.vk, row.extended};
    }
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return {qtKey, false};
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return {qtKey, false};
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return {0x70 + (qtKey - Qt::Key_F1), false};
    for (const QtRow& row : kQtTable)
        if (row.key == qtKey) return {row.vk, row.extended};
    return {};
}

VirtualKey FromKeyEvent(bool xkbScanCodes, unsigned nativeScanCode, int qtKey, bool keypad)
{
    if (xkbScanCodes && nativeScanCode > 8) {
        const VirtualKey key = FromEvdevCode(int(nativeScanCode) - 8);
        if (key.code != 0) return key;
    }
    return FromQtKey(qtKey, keypad);
}

}  // namespace quillet::trapline

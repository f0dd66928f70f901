#include <gtest/gtest.h>

#include <linux/input-event-codes.h>

#include "macro/trapline/KeyMapping.h"
#include "macro/trapline/TraplineHook.h"

using namespace quillet::trapline;

TEST(KeyMapping, PhysicalKeysGiveVirtualKeys)
{
    struct Case {
        int evdev;
        int vk;
        bool extended;
    } cases[] = {
        {KEY_A, 0x41, false}, {KEY_Q, 0x51, false}, {KEY_Z, 0x5A, false}, {KEY_M, 0x4D, false},
        {KEY_1, 0x31, false}, {KEY_9, 0x39, false}, {KEY_0, 0x30, false},
        {KEY_F1, 0x70, false}, {KEY_F10, 0x79, false}, {KEY_F11, 0x7A, false}, {KEY_F12, 0x7B, false},
        {KEY_LEFTSHIFT, 0xA0, false}, {KEY_RIGHTSHIFT, 0xA1, false},
        {KEY_LEFTCTRL, 0xA2, false}, {KEY_RIGHTCTRL, 0xA3, true},
        {KEY_LEFTALT, 0xA4, false}, {KEY_RIGHTALT, 0xA5, true},
        {KEY_LEFTMETA, 0x5B, true}, {KEY_RIGHTMETA, 0x5C, true},
        {KEY_UP, 0x26, true}, {KEY_DOWN, 0x28, true}, {KEY_LEFT, 0x25, true}, {KEY_RIGHT, 0x27, true},
        {KEY_INSERT, 0x2D, true}, {KEY_DELETE, 0x2E, true}, {KEY_HOME, 0x24, true},
        {KEY_END, 0x23, true}, {KEY_PAGEUP, 0x21, true}, {KEY_PAGEDOWN, 0x22, true},
        {KEY_KP0, 0x60, false}, {KEY_KP5, 0x65, false}, {KEY_KP9, 0x69, false},
        {KEY_KPASTERISK, 0x6A, false}, {KEY_KPPLUS, 0x6B, false}, {KEY_KPMINUS, 0x6D, false},
        {KEY_KPDOT, 0x6E, false}, {KEY_KPSLASH, 0x6F, true}, {KEY_KPENTER, 0x0D, true},
        {KEY_ENTER, 0x0D, false}, {KEY_SPACE, 0x20, false}, {KEY_ESC, 0x1B, false}, {KEY_TAB, 0x09, false},
        {KEY_GRAVE, 0xC0, false}, {KEY_MINUS, 0xBD, false}, {KEY_EQUAL, 0xBB, false},
        {KEY_LEFTBRACE, 0xDB, false}, {KEY_RIGHTBRACE, 0xDD, false}, {KEY_BACKSLASH, 0xDC, false},
        {KEY_SEMICOLON, 0xBA, false}, {KEY_APOSTROPHE, 0xDE, false}, {KEY_COMMA, 0xBC, false},
        {KEY_DOT, 0xBE, false}, {KEY_SLASH, 0xBF, false},
    };
    for (const Case& c : cases) {
        const VirtualKey k = FromEvdevCode(c.evdev);
        EXPECT_EQ(k.code, c.vk) << "evdev " << c.evdev;
        EXPECT_EQ(k.extended, c.extended) << "evdev " << c.evdev;
        // X11 and Wayland carry evdev + 8; the character the layout gives does not matter.
        const VirtualKey viaEvent = FromKeyEvent(true, unsigned(c.evdev + 8), Qt::Key_Eacute, false);
        EXPECT_EQ(viaEvent.code, c.vk) << "evdev " << c.evdev;
    }
    EXPECT_EQ(FromEvdevCode(KEY_MUTE).code, 0);
}

TEST(KeyMapping, QtKeysWhereNoPhysicalKeyIsKnown)
{
    struct Case {
        int key;
        bool keypad;
        int vk;
        bool extended;
    } cases[] = {
        {Qt::Key_A, false, 0x41, false}, {Qt::Key_7, false, 0x37, false}, {Qt::Key_7, true, 0x67, false},
        {Qt::Key_F12, false, 0x7B, false}, {Qt::Key_Enter, true, 0x0D, true}, {Qt::Key_Slash, true, 0x6F, true},
        {Qt::Key_Slash, false, 0xBF, false}, {Qt::Key_Left, false, 0x25, true}, {Qt::Key_Shift, false, 0xA0, false},
        {Qt::Key_AsciiTilde, false, 0xC0, false}, {Qt::Key_Eacute, false, 0, false},
    };
    for (const Case& c : cases) {
        const VirtualKey k = FromKeyEvent(false, 0, c.key, c.keypad);
        EXPECT_EQ(k.code, c.vk) << c.key;
        EXPECT_EQ(k.extended, c.extended) << c.key;
    }
    // An unknown physical key falls back to the Qt key.
    EXPECT_EQ(FromKeyEvent(true, 8 + KEY_MUTE, Qt::Key_B, false).code, 0x42);
}

TEST(KeyMapping, MouseButtons)
{
    struct Case {
        Qt::MouseButton button;
        int down, up, extra;
    } cases[] = {
        {Qt::LeftButton, 0x201, 0x202, 0}, {Qt::RightButton, 0x204, 0x205, 0},
        {Qt::MiddleButton, 0x207, 0x208, 0}, {Qt::BackButton, 0x20B, 0x20C, 1},
        {Qt::ForwardButton, 0x20B, 0x20C, 2},
    };
    for (const Case& c : cases) {
        int extra = -1;
        EXPECT_EQ(TraplineHook::MouseMessage(c.button, true, &extra), c.down);
        EXPECT_EQ(extra, c.extra);
        EXPECT_EQ(TraplineHook::MouseMessage(c.button, false, &extra), c.up);
        EXPECT_EQ(extra, c.extra);
    }
    int extra = 0;
    EXPECT_EQ(TraplineHook::MouseMessage(Qt::TaskButton, true, &extra), 0);
}

// The library's C entry points, looked up by name by the macro editor.
#include <QObject>

#include "macro/trapline/TraplineHook.h"

using quillet::trapline::TraplineHook;

#define TRAPLINE_EXPORT extern "C" __attribute__((visibility("default")))

TRAPLINE_EXPORT void installhook(void* window)
{
    TraplineHook::Instance().installKeyboard(static_cast<QObject*>(window));
}

TRAPLINE_EXPORT void installmousehook(void* window)
{
    TraplineHook::Instance().installMouse(static_cast<QObject*>(window));
}

// The targets already name the editor's window; the filter needs nothing more from it.
TRAPLINE_EXPORT void hookDlg(void*) {}

TRAPLINE_EXPORT void enablehook(int on)
{
    TraplineHook::Instance().enableKeyboard(on != 0);
}

TRAPLINE_EXPORT void enablemousehook(int on)
{
    TraplineHook::Instance().enableMouse(on != 0);
}

TRAPLINE_EXPORT void removehook()
{
    TraplineHook::Instance().removeKeyboard();
}

TRAPLINE_EXPORT void removemousehook()
{
    TraplineHook::Instance().removeMouse();
}

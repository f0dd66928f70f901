#include "macro/trapline/TraplineHook.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

#include "macro/trapline/KeyMapping.h"
#include "macro/trapline/Trapline.h"

namespace quillet::trapline {

namespace {
constexpr int kReleaseFlag = 0x80;
constexpr int kExtendedFlag = 0x01;

bool XkbScanCodes()
{
    // X11 and Wayland both report xkb key codes, which are the evdev codes + 8.
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
}
}  // namespace

TraplineHook& TraplineHook::Instance()
{
    static TraplineHook* hook = new TraplineHook;   // lives as long as the library
    return *hook;
}

// A target that was destroyed without removing its hook leaves the hook as removed: the next
// window to install it starts disabled, as after a remove, and not with the old one's state.
void TraplineHook::installKeyboard(QObject* target)
{
    if (!keyboard_) {
        keyboardOn_ = false;
        keyTaken_.clear();
    }
    keyboard_ = target;
    updateFilter();
}

void TraplineHook::installMouse(QObject* target)
{
    if (!mouse_)
        mouseOn_ = false;
    mouse_ = target;
    updateFilter();
}

void TraplineHook::removeKeyboard()
{
    keyboard_ = nullptr;
    keyboardOn_ = false;
    updateFilter();
}

void TraplineHook::removeMouse()
{
    mouse_ = nullptr;
    mouseOn_ = false;
    updateFilter();
}

void TraplineHook::updateFilter()
{
    const bool want = keyboard_ || mouse_;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || want == filtering_) return;
    if (want) app->installEventFilter(this);
    else app->removeEventFilter(this);
    filtering_ = want;
}

int TraplineHook::MouseMessage(Qt::MouseButton button, bool press, int* extraButton)
{
    *extraButton = 0;
    switch (button) {
    case Qt::LeftButton: return press ? 0x201 : 0x202;
    case Qt::RightButton: return press ? 0x204 : 0x205;
    case Qt::MiddleButton: return press ? 0x207 : 0x208;
    case Qt::BackButton: *extraButton = 1; return press ? 0x20B : 0x20C;
    case Qt::ForwardButton: *extraButton = 2; return press ? 0x20B : 0x20C;
    default: return 0;
    }
}

bool TraplineHook::report(QObject* target, quint32 msg, quint64 wParam, qint64 lParam)
{
    qint64 result = 0;
    if (!target) return false;
    QMetaObject::invokeMethod(target, kReportMethod, Qt::DirectConnection, Q_RETURN_ARG(qint64, result),
                              Q_ARG(quint32, msg), Q_ARG(quint64, wParam), Q_ARG(qint64, lParam));
    return result == 1;
}

bool TraplineHook::eventFilter(QObject* watched, QEvent* e)
{
    // Input reaches a top-level window first and is then handed to its widgets: looking at
    // the window alone sees each key and button once, and can keep it from the widgets.
    if (!watched->isWindowType()) return false;
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        if (!keyboardOn_ || !keyboard_) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        const VirtualKey vk = FromKeyEvent(XkbScanCodes(), k->nativeScanCode(), k->key(),
                                           k->modifiers().testFlag(Qt::KeypadModifier));
        if (vk.code == 0) return false;
        // A held key repeats as release + press pairs (X11 and Wayland alike): it is still one
        // press, so the repeats are not reported, and go where the key's own press went.
        if (k->isAutoRepeat()) return keyTaken_.value(vk.code, false);
        const int flags = (e->type() == QEvent::KeyRelease ? kReleaseFlag : 0) | (vk.extended ? kExtendedFlag : 0);
        const bool taken = report(keyboard_, kKeyMessage, quint64(vk.code), flags);
        keyTaken_[vk.code] = taken;
        return taken;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease: {
        if (!mouseOn_ || !mouse_) return false;
        auto* m = static_cast<QMouseEvent*>(e);
        int extra = 0;
        const int msg = MouseMessage(m->button(), e->type() != QEvent::MouseButtonRelease, &extra);
        if (msg == 0) return false;
        return report(mouse_, kMouseMessage, quint64(msg), extra);
    }
    default: return false;
    }
}

}  // namespace quillet::trapline

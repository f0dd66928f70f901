#pragma once
// The hook behind the library's entry points: an application-wide event filter that sees the
// keyboard and mouse-button input reaching this program's windows and reports it to the
// target windows. Needs no grab and no access rights, so it works the same on X11 and Wayland.
#include <QHash>
#include <QObject>
#include <QPointer>

namespace quillet::trapline {

class TraplineHook : public QObject {
    Q_OBJECT
public:
    static TraplineHook& Instance();

    void installKeyboard(QObject* target);
    void installMouse(QObject* target);
    void enableKeyboard(bool on) { keyboardOn_ = on; }
    void enableMouse(bool on) { mouseOn_ = on; }
    void removeKeyboard();
    void removeMouse();

    // The mouse message and extended-button number of a Qt button; 0 for other buttons.
    static int MouseMessage(Qt::MouseButton button, bool press, int* extraButton);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    TraplineHook() = default;
    void updateFilter();
    bool report(QObject* target, quint32 msg, quint64 wParam, qint64 lParam);

    QPointer<QObject> keyboard_;
    QPointer<QObject> mouse_;
    bool keyboardOn_ = false;
    bool mouseOn_ = false;
    bool filtering_ = false;
    QHash<int, bool> keyTaken_;   // by virtual key: whether its last press or release was taken
};

}  // namespace quillet::trapline

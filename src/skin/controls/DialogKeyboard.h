#pragma once
// The keyboard of a skinned dialog, by the main window's rules: Tab follows the reading order
// (rows from top to bottom, left to right within a row), the focus starts on the default
// button (else at the top), Enter presses the default button unless a button has the focus,
// and Escape closes an open menu before it cancels the dialog. While a menu is open it has the
// keys; nothing under it moves.

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class QEvent;
class QKeyEvent;
class QWidget;

namespace quillet::skin {

class CBitmapBtn;
class CBtnMenu;

class DialogKeyboard : public QObject {
    Q_OBJECT
public:
    // Made by the dialog, which owns it.
    explicit DialogKeyboard(QWidget* dialog);
    ~DialogKeyboard() override;

    // Enter presses it when no button has the focus; without one Enter does nothing.
    void setDefaultButton(CBitmapBtn* button);
    // What Escape does with no menu open; without it Escape does nothing.
    void setCancel(std::function<void()> cancel) { cancel_ = std::move(cancel); }
    // The dialog's open menu (null: none) and how to close it.
    void setMenu(std::function<CBtnMenu*()> openMenu, std::function<void()> closeMenu);
    // While it answers true, the keys are someone else's (a recording) and are left alone.
    void setKeysElsewhere(std::function<bool()> test) { elsewhere_ = std::move(test); }
    // A control that handles Enter and Escape itself (an edit that adds on Enter, an inline edit).
    void setOwnKeys(std::function<bool(const QObject*)> test) { ownKeys_ = std::move(test); }

    // Where the rows of a layout do not read well (side-by-side columns): these controls first,
    // in this order, then the others by rows.
    void setGroups(const QList<QWidget*>& order) { groups_ = {order.begin(), order.end()}; }
    // The dialog's controls that Tab visits, in reading order (hidden ones included).
    QList<QWidget*> readingOrder() const;
    // Chains them so that Tab and Shift+Tab follow it; again after the layout changes.
    void applyReadingOrder();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool keyPress(QWidget* target, QKeyEvent* key);
    void focusFirst();

    QWidget* dialog_;
    QPointer<CBitmapBtn> default_;
    std::function<void()> cancel_;
    std::function<CBtnMenu*()> openMenu_;
    std::function<void()> closeMenu_;
    std::function<bool()> elsewhere_;
    std::function<bool(const QObject*)> ownKeys_;
    QList<QPointer<QWidget>> groups_;
    // The key press last passed on (until a release): the same event reaching a parent.
    struct Passed {
        const QEvent* event = nullptr;
        int key = 0;
        quint64 timestamp = 0;
        bool operator==(const Passed&) const = default;
    } passed_;
};

}  // namespace quillet::skin

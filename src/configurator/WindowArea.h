#pragma once
// One area of the main window (a page, the profile bar, the macro panel, the status area): it
// owns its controls, draws its part of the window and takes the messages of its controls. The
// dialog calls every laid-out area in turn; an area answers true when a message was its own.

#include <QCursor>
#include <QPoint>
#include <QtGlobal>

class QPainter;
class QWidget;

namespace quillet::configurator {

class ConfigMainDialog;

class WindowArea {
public:
    explicit WindowArea(ConfigMainDialog& dialog);
    virtual ~WindowArea();
    WindowArea(const WindowArea&) = delete;
    WindowArea& operator=(const WindowArea&) = delete;

    // Creates the controls (first) or places and labels them again from the active skin file.
    // A later layout must not show controls that are hidden: the dialog switches the page
    // again afterwards, which sets every area's visibility.
    virtual void layout(bool first);
    // The area's own drawing over the window background (into the window's back buffer).
    virtual void paint(QPainter& p);
    // The page became visible (true) or another page did (false). Areas that are on every
    // page get true always.
    virtual void show(bool visible);
    // Takes every value from the current profile (after a load, profile switch, import, reset).
    virtual void refresh();
    // A numbered message (0x446 by slider id, 0x501 by menu id range, 0x506, 0x5F5, 0x5F8, ...).
    virtual bool handleMessage(quint32 msg, quint64 wParam, qint64 lParam, qint64& result);
    // A click (or a hold repeat) of a control of the window, by its id.
    virtual bool handleCommand(int controlId, QWidget* control);
    // A double click of a control of the window.
    virtual bool handleDoubleClick(int controlId, QWidget* control);
    // A press on the window itself (not on a control), in client coordinates.
    virtual bool mousePress(QPoint clientPos);
    virtual bool mouseMove(QPoint clientPos);
    // The cursor over a point of the window; false leaves the standard arrow.
    virtual bool cursorFor(QPoint clientPos, QCursor& cursor);
    // Any key released in any control of the window.
    virtual void keyReleased();
    // A timer of the main window that the dialog does not run itself (e.g. 40001).
    virtual bool handleTimer(int id);
    // Typing whose value is still waiting for its timer goes into the profile now (before an
    // apply, a page or profile switch, or closing).
    virtual void takePendingEdits();

protected:
    ConfigMainDialog& dialog_;
};

}  // namespace quillet::configurator

#pragma once
// The main window's message table: the frame's own messages and commands first (close the
// menu, commit a rename, frame and page buttons), then each laid-out area in turn until one
// takes it; the window's timers and the held button's repeat.

#include <QPointer>
#include <QtGlobal>

class QWidget;

namespace quillet::configurator {

class ConfigMainDialog;

class MessageRouting {
public:
    explicit MessageRouting(ConfigMainDialog& dialog);

    qint64 message(quint32 msg, quint64 wParam, qint64 lParam);
    void timer(int id);
    // The button held down (hold repeat), or null.
    QWidget* repeatTarget() const { return repeatTarget_; }

private:
    qint64 command(quint64 wParam);
    // Hands a message to the areas in turn; true when one took it.
    bool toAreas(quint32 msg, quint64 wParam, qint64 lParam, qint64& result);
    bool frameCommand(int id);
    qint64 deviceState(quint64 state);
    void osdFlagChanged(quint64 flag, qint64 lParam);
    void preferences();
    // Back from minimised, raised and active (a second start, the tray's "Open").
    void activate();

    ConfigMainDialog& dialog_;
    QPointer<QWidget> repeatTarget_;
};

}  // namespace quillet::configurator

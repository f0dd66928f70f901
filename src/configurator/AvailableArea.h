#pragma once
// Where a window may lie on the screen: the screen less the panels' strips. X11 window managers
// publish it (Qt's available geometry); under sway Qt sees the whole output, so the focused
// workspace's rectangle is asked of sway's IPC ($SWAYSOCK).

#include <QByteArray>
#include <QRect>

#include <optional>

class QScreen;

namespace quillet::configurator {

class AvailableArea {
public:
    static QRect Of(const QScreen& screen);
    // The rectangle of the focused workspace in a get_workspaces reply; nullopt when none is
    // focused or its rectangle is empty.
    static std::optional<QRect> FocusedWorkspace(const QByteArray& json);
};

}  // namespace quillet::configurator

#pragma once
// The front window on X11: the window manager's _NET_ACTIVE_WINDOW on the root window, watched
// through property-change events on a connection of our own; the window's _NET_WM_PID gives
// the executable, its WM_CLASS the instance and class.

#include "desktop/focus/FrontWindowSource.h"

#include <cstdint>

struct xcb_connection_t;
class QSocketNotifier;

namespace quillet::platform {

class X11FrontWindow : public FrontWindowSource {
    Q_OBJECT
public:
    explicit X11FrontWindow(QObject* parent = nullptr);
    ~X11FrontWindow() override;

    bool start() override;

private:
    void readEvents();
    void report();
    uint32_t atom(const char* name);
    uint32_t activeWindow();

    xcb_connection_t* connection_ = nullptr;
    QSocketNotifier* notifier_ = nullptr;
    uint32_t root_ = 0;
    uint32_t activeAtom_ = 0;
    uint32_t pidAtom_ = 0;
    uint32_t lastWindow_ = 0;
    bool reported_ = false;
};

}  // namespace quillet::platform

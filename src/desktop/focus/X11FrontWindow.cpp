#include "desktop/focus/X11FrontWindow.h"

#include <QSocketNotifier>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace quillet::platform {

namespace {

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

Reply<xcb_get_property_reply_t> GetProperty(xcb_connection_t* c, uint32_t window, uint32_t property, uint32_t type,
                                            uint32_t longs)
{
    const auto cookie = xcb_get_property(c, 0, window, property, type, 0, longs);
    return Reply<xcb_get_property_reply_t>(xcb_get_property_reply(c, cookie, nullptr));
}

}  // namespace

X11FrontWindow::X11FrontWindow(QObject* parent) : FrontWindowSource(parent) {}

X11FrontWindow::~X11FrontWindow()
{
    delete notifier_;
    if (connection_)
        xcb_disconnect(connection_);
}

uint32_t X11FrontWindow::atom(const char* name)
{
    const auto cookie = xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(name)), name);
    Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection_, cookie, nullptr));
    return reply ? reply->atom : 0;
}

bool X11FrontWindow::start()
{
    int screenNumber = 0;
    connection_ = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection_)) {
        error_ = QStringLiteral("cannot connect to the X display");
        xcb_disconnect(connection_);
        connection_ = nullptr;
        return false;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    for (int i = 0; i < screenNumber && it.rem; ++i)
        xcb_screen_next(&it);
    root_ = it.data->root;
    activeAtom_ = atom("_NET_ACTIVE_WINDOW");
    pidAtom_ = atom("_NET_WM_PID");
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection_);

    notifier_ = new QSocketNotifier(xcb_get_file_descriptor(connection_), QSocketNotifier::Read);
    connect(notifier_, &QSocketNotifier::activated, this, &X11FrontWindow::readEvents);
    report();
    readEvents();  // a change that came in with the first report's replies
    return true;
}

void X11FrontWindow::readEvents()
{
    // report() waits for replies, and xcb reads whatever else came with them into its own
    // queue, where the socket notifier never sees it: a change of the front window in the
    // middle of a report (window managers often set None, then the new window) would wait
    // there until some later event. Look at the queue again after each report.
    for (;;) {
        bool changed = false;
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY) {
                const auto* notify = reinterpret_cast<xcb_property_notify_event_t*>(event);
                changed = changed || (notify->window == root_ && notify->atom == activeAtom_);
            }
            std::free(event);
        }
        if (xcb_connection_has_error(connection_)) {
            // The display went away: nothing more will come.
            notifier_->setEnabled(false);
            return;
        }
        if (!changed)
            return;
        report();
    }
}

uint32_t X11FrontWindow::activeWindow()
{
    const auto reply = GetProperty(connection_, root_, activeAtom_, XCB_ATOM_WINDOW, 1);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return 0;
    return *static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
}

void X11FrontWindow::report()
{
    const uint32_t window = activeWindow();
    if (reported_ && window == lastWindow_)
        return;
    reported_ = true;
    lastWindow_ = window;
    FrontWindowInfo info;
    if (window != 0) {
        if (const auto pid = GetProperty(connection_, window, pidAtom_, XCB_ATOM_CARDINAL, 1);
            pid && pid->format == 32 && xcb_get_property_value_length(pid.get()) >= 4)
            info.executable = ExecutableOfProcess(*static_cast<const uint32_t*>(xcb_get_property_value(pid.get())));
        // "instance\0class\0"
        if (const auto cls = GetProperty(connection_, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 256);
            cls && cls->format == 8) {
            const char* data = static_cast<const char*>(xcb_get_property_value(cls.get()));
            const int length = xcb_get_property_value_length(cls.get());
            const QList<QByteArray> parts = QByteArray(data, length).split('\0');
            if (!parts.isEmpty())
                info.instance = QString::fromLocal8Bit(parts.value(0));
            info.windowClass = QString::fromLocal8Bit(parts.value(1));
        }
    }
    Q_EMIT frontChanged(info);
}

}  // namespace quillet::platform

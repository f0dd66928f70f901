#pragma once
// An Xvfb of the test's own. The number is picked from a range of this process's own (after the
// pid) and skipped when a lock file or socket shows it taken; a server that cannot have it ends
// at once and the next number is tried. The display counts as up only once a client has really
// connected to it, so nothing is started on a server that is not (or no longer) there.
// Links with xcb.

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <xcb/xcb.h>

#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>

#include <cstdlib>
#include <cstring>

#include <string>

namespace quillet::test {

// Asks a process to end, and kills it when it does not within the bound.
inline void EndProcess(QProcess& process, int boundMs = 5000)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(boundMs)) {
        process.kill();
        process.waitForFinished(boundMs);
    }
}

class VirtualDisplay {
public:
    VirtualDisplay() = default;
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    ~VirtualDisplay() { Stop(); }

    // Starts `xvfb` with `args` (screen size and the like); false with the reason in `error`.
    // `boundMs` is a hang bound per attempt, not a speed goal.
    bool Start(const QString& xvfb, const QStringList& args, std::string& error, int boundMs = 30000)
    {
        error.clear();
        const int first = static_cast<int>(::getpid() % 500);
        for (int step = 0, tried = 0; step < 500 && tried < 12; ++step) {
            const int n = 400 + (first + step * 37) % 500;
            if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) || QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
                continue;
            ++tried;
            server_.setProcessChannelMode(QProcess::MergedChannels);
            // A test that crashes takes its server with it.
            server_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
            server_.start(xvfb, QStringList{QStringLiteral(":%1").arg(n), "-nolisten", "tcp", "-noreset"} + args);
            if (!server_.waitForStarted(5000)) {
                error = "cannot start " + xvfb.toStdString();
                return false;
            }
            const QString display = QStringLiteral(":%1").arg(n);
            QElapsedTimer clock;
            clock.start();
            bool up = false;
            while (server_.state() == QProcess::Running && clock.elapsed() < boundMs) {
                if ((up = Accepts(display)))
                    break;
                server_.waitForFinished(20);
            }
            if (up && server_.state() == QProcess::Running) {
                display_ = display;
                return true;
            }
            log_ += server_.readAll();
            error = "Xvfb " + display.toStdString() + (server_.state() == QProcess::Running ? " accepted no client in time" : " ended") +
                    "; its output:\n" + log_.toStdString();
            Stop();
        }
        if (error.empty())
            error = "no free display number between :400 and :899";
        return false;
    }

    void Stop() { EndProcess(server_); }

    // ":N", empty before a successful Start.
    const QString& display() const { return display_; }
    // What the server printed so far (for failure messages).
    QString log()
    {
        log_ += server_.readAll();
        return QString::fromLocal8Bit(log_);
    }
    bool running() const { return server_.state() == QProcess::Running; }

    // True when a client can connect to `display` and gets a screen.
    static bool Accepts(const QString& display)
    {
        xcb_connection_t* c = xcb_connect(display.toLatin1().constData(), nullptr);
        const bool ok = !xcb_connection_has_error(c) && xcb_setup_roots_iterator(xcb_get_setup(c)).rem > 0;
        xcb_disconnect(c);
        return ok;
    }

    // True when the root window of our display has property `name` (asked over one connection).
    bool RootHasProperty(const char* name) const
    {
        xcb_connection_t* c = xcb_connect(display_.toLatin1().constData(), nullptr);
        bool has = false;
        if (!xcb_connection_has_error(c)) {
            const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
            xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, static_cast<uint16_t>(strlen(name)), name), nullptr);
            if (atom && atom->atom != XCB_ATOM_NONE) {
                xcb_get_property_reply_t* value = xcb_get_property_reply(
                    c, xcb_get_property(c, 0, root, atom->atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 1), nullptr);
                has = value && xcb_get_property_value_length(value) > 0;
                free(value);
            }
            free(atom);
        }
        xcb_disconnect(c);
        return has;
    }

private:
    QProcess server_;
    QString display_;
    QByteArray log_;
};

}  // namespace quillet::test

#pragma once
// The real GNOME Shell as a headless Wayland compositor for a test: a private system bus of
// its own (it ends at start without one), then gnome-shell on the test's session bus with a
// virtual monitor. Extensions come from $XDG_DATA_HOME of the environment it is given and are
// switched on and off over the bus, as gnome-extensions does.

#include "support/VirtualDisplay.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <csignal>
#include <string>
#include <sys/prctl.h>

namespace quillet::test {

class HeadlessShell {
public:
    ~HeadlessShell() { Stop(); }

    // `folder` is the test's own (the bus configuration and the logs go there); on success
    // `env` has the system bus address and WAYLAND_DISPLAY added.
    bool Start(const QString& folder, QProcessEnvironment& env, std::string& error)
    {
        folder_ = folder;
        QFile config(folder + "/system-bus.conf");
        if (!config.open(QIODevice::WriteOnly) || config.write(kSystemBusConfig) < 0) {
            error = "cannot write the system bus configuration";
            return false;
        }
        config.close();
        systemBus_.setProcessEnvironment(env);
        systemBus_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        systemBus_.start(QStringLiteral("dbus-daemon"),
                         {"--config-file=" + config.fileName(), "--nofork", "--print-address=1"});
        if (!systemBus_.waitForStarted(10000) || !systemBus_.waitForReadyRead(10000)) {
            error = "the private system bus did not start: " + systemBus_.readAllStandardError().toStdString();
            return false;
        }
        env.insert("DBUS_SYSTEM_BUS_ADDRESS", QString::fromLatin1(systemBus_.readLine()).trimmed());
        env.insert("GSETTINGS_BACKEND", "memory");  // the shell's own settings stay in it
        return StartShell(env, error);
    }

    // The shell again (after Kill), on the same system bus. A shell that did not end cleanly
    // leaves a file that keeps the next one from loading extensions: as a user would after a
    // crash, it is removed.
    bool Restart(QProcessEnvironment& env, std::string& error)
    {
        QFile::remove(env.value("XDG_RUNTIME_DIR") + "/gnome-shell-disable-extensions");
        return StartShell(env, error);
    }

private:
    bool StartShell(QProcessEnvironment& env, std::string& error)
    {
        shell_.setProcessEnvironment(env);
        shell_.setStandardOutputFile(log(), QIODevice::Append);
        shell_.setStandardErrorFile(log(), QIODevice::Append);
        shell_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        shell_.start(QStringLiteral("gnome-shell"), {"--headless", "--wayland", "--no-x11", "--wayland-display=" + kDisplay,
                                                     "--virtual-monitor", "1280x720"});
        if (!shell_.waitForStarted(10000)) {
            error = "gnome-shell did not start";
            return false;
        }
        QElapsedTimer clock;
        clock.start();
        while (Version().isEmpty() && shell_.state() == QProcess::Running && clock.elapsed() < kHangMs)
            QThread::msleep(100);
        if (Version().isEmpty()) {
            error = "gnome-shell did not answer on the session bus; its output:\n" + Log();
            return false;
        }
        startMs_ = clock.elapsed();
        env.insert("WAYLAND_DISPLAY", kDisplay);
        return true;
    }

public:
    // SIGTERM, then SIGKILL; the system bus goes too.
    void Stop()
    {
        EndProcess(shell_);
        EndProcess(systemBus_);
    }
    // The shell alone, at once, as a crash does.
    void Kill()
    {
        shell_.kill();
        shell_.waitForFinished(kHangMs);
    }
    bool Running() const { return shell_.state() == QProcess::Running; }
    qint64 StartMs() const { return startMs_; }

    QString Version() const
    {
        QDBusMessage get = QDBusMessage::createMethodCall("org.gnome.Shell", "/org/gnome/Shell",
                                                          "org.freedesktop.DBus.Properties", "Get");
        get << QStringLiteral("org.gnome.Shell") << QStringLiteral("ShellVersion");
        const QDBusReply<QDBusVariant> reply = QDBusConnection::sessionBus().call(get, QDBus::Block, 2000);
        return reply.isValid() ? reply.value().variant().toString() : QString();
    }

    bool Enable(const QString& uuid) { return Call("EnableExtension", uuid); }
    bool Disable(const QString& uuid) { return Call("DisableExtension", uuid); }
    // The shell's state number of an extension (1 enabled, 2 disabled, 3 error, 6 initialized),
    // or -1 when it does not know it.
    int State(const QString& uuid) const
    {
        QDBusMessage call = QDBusMessage::createMethodCall("org.gnome.Shell", "/org/gnome/Shell",
                                                           "org.gnome.Shell.Extensions", "GetExtensionInfo");
        call << uuid;
        const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 5000);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return -1;
        const QVariantMap info = qdbus_cast<QVariantMap>(reply.arguments().constFirst());
        return info.contains("state") ? info.value("state").toInt() : -1;
    }

    std::string Log() const
    {
        QFile file(log());
        file.open(QIODevice::ReadOnly);
        const QByteArray text = file.readAll();
        return text.right(4000).toStdString();
    }

    static constexpr int kHangMs = 60000;
    inline static const QString kDisplay = QStringLiteral("quillet-gnome-test");

private:
    bool Call(const char* method, const QString& uuid)
    {
        QDBusMessage call = QDBusMessage::createMethodCall("org.gnome.Shell", "/org/gnome/Shell",
                                                           "org.gnome.Shell.Extensions", method);
        call << uuid;
        const QDBusReply<bool> reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 10000);
        return reply.isValid() && reply.value();
    }
    QString log() const { return folder_ + "/gnome-shell.log"; }

    // Anyone may own and call anything: the bus exists only for the shell to start.
    static constexpr const char* kSystemBusConfig = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*"/>
    <allow receive_sender="*"/>
  </policy>
</busconfig>
)";

    QString folder_;
    QProcess systemBus_;
    QProcess shell_;
    qint64 startMs_ = 0;
};

}  // namespace quillet::test

#pragma once
// A virtual X display of a test's own: Xvfb picks a free number and tells it, so parallel runs
// never collide.

#include <QProcess>
#include <QString>

namespace quillet::test {

// Starts `program` (Xvfb) in `xvfb`; returns the display name (":N"), empty when it did not come up.
inline QString StartXvfb(QProcess& xvfb, const QString& program)
{
    xvfb.start(program, {"-displayfd", "1", "-screen", "0", "800x600x24", "-nolisten", "tcp"});
    if (!xvfb.waitForStarted(5000))
        return {};
    while (!xvfb.canReadLine())
        if (!xvfb.waitForReadyRead(10000))
            return {};
    return ":" + QString::fromLatin1(xvfb.readLine()).trimmed();
}

}  // namespace quillet::test

#include "support/WaitFor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>

namespace quillet::test {
namespace {

// Sleeps in the event loop until something arrives or `ms` passed.
void ServeFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

bool WaitFor(const std::function<bool()>& pred, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        const bool late = clock.elapsed() >= timeoutMs;
        if (pred())
            return true;
        if (late)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        ServeFor(5);
    }
}

void Pump(int ms)
{
    QElapsedTimer clock;
    clock.start();
    for (qint64 left = ms; left > 0; left = ms - clock.elapsed())
        ServeFor(static_cast<int>(std::min<qint64>(left, 50)));
}

}  // namespace quillet::test

#include "platform/window/messages/Clock.h"

#include <QElapsedTimer>

namespace quillet::window {

namespace {
std::function<qint64()>& Source()
{
    static std::function<qint64()> source;
    return source;
}
}  // namespace

qint64 Clock::Now()
{
    if (Source()) return Source()();
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    // Offset so that "0 = never" stays far in the past.
    return timer.elapsed() + 1000000;
}

void Clock::Override(std::function<qint64()> source) { Source() = std::move(source); }

}  // namespace quillet::window

#pragma once
// The application object and an event-pumping wait for the front-window source tests.
#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>

namespace quillet::test {

inline QCoreApplication& FocusTestApp()
{
    static int argc = 1;
    static char name[] = "focus_test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// Processes events until pred holds or ms passed; returns pred().
inline bool WaitFor(const std::function<bool()>& pred, int ms = 5000)
{
    QElapsedTimer clock;
    clock.start();
    while (!pred() && clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return pred();
}

}  // namespace quillet::test

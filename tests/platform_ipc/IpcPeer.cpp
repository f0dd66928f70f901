// Another program on the bus for the window-message tests.
//   ipc_peer serve TITLE   owns TITLE; answers Send with msg + wParam + lParam, prints every
//                          message as "msg wParam lParam", quits on message 0x10
//   ipc_peer send TITLE MSG W L   prints the result or "none"
//   ipc_peer post TITLE MSG W L   prints "posted" or "unreachable"
#include "platform/window/ipc/TitledWindow.h"

#include <QCoreApplication>

#include <cstdio>

using namespace quillet::ipc;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    const QString title = args[2];
    if (args[1] == "serve") {
        TitledWindow window(title, [&](quint32 msg, quint64 w, qint64 l) -> qint64 {
            std::printf("%u %llu %lld\n", msg, static_cast<unsigned long long>(w), static_cast<long long>(l));
            std::fflush(stdout);
            if (msg == 0x10)
                app.quit();
            return static_cast<qint64>(msg + w) + l;
        });
        std::printf("ready %d\n", window.onBus() ? 1 : 0);
        std::fflush(stdout);
        if (!window.onBus())
            return 3;
        return app.exec();
    }
    if (args.size() < 6)
        return 2;
    const quint32 msg = args[3].toUInt(nullptr, 0);
    const quint64 w = args[4].toULongLong(nullptr, 0);
    const qint64 l = args[5].toLongLong(nullptr, 0);
    if (args[1] == "send") {
        auto result = SendToWindow(title, msg, w, l, 5000);
        if (result)
            std::printf("%lld\n", static_cast<long long>(*result));
        else
            std::printf("none\n");
        return 0;
    }
    if (args[1] == "post") {
        const bool ok = PostToWindow(title, msg, w, l);
        FlushPosts();
        std::printf(ok ? "posted\n" : "unreachable\n");
        return 0;
    }
    return 2;
}

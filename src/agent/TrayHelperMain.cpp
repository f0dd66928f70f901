// hid-tray SERVICE: shows the agent's tray item SERVICE in an XEmbed tray until it leaves the bus.
#include "desktop/trayproxy/XEmbedTrayProxy.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    quillet::platform::XEmbedTrayProxy proxy(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString());
    return proxy.start() ? QApplication::exec() : 1;
}

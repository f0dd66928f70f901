// The smallest Qt Widgets program with a window of the configurator's size: the yardstick for
// the configurator's start time.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1200, 700);
    window.show();
    return app.exec();
}

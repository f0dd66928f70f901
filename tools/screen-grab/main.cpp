// screen-grab OUTPUT.png [SECONDS]: waits up to SECONDS (default 20) until the screen shows
// more than one colour, lets the window settle briefly, and writes the screen to OUTPUT.png.
// Exit status 1 when nothing appeared or the picture could not be written.

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QThread>

#include <cstdio>

namespace {

bool ShowsSomething(const QImage& image)
{
    if (image.isNull()) return false;
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            if (image.pixel(x, y) != first) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: screen-grab OUTPUT.png [SECONDS]\n");
        return 2;
    }
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 20;
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        std::fprintf(stderr, "screen-grab: no screen\n");
        return 1;
    }
    QElapsedTimer clock;
    clock.start();
    while (!ShowsSomething(screen->grabWindow(0).toImage())) {
        if (clock.elapsed() > seconds * 1000) {
            std::fprintf(stderr, "screen-grab: nothing appeared within %d s\n", seconds);
            return 1;
        }
        QThread::msleep(200);
    }
    QThread::msleep(700);   // the window's first paint and its pictures
    if (!screen->grabWindow(0).save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "screen-grab: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}

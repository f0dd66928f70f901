// Loads pictures as the windows do and prints how much memory that took at its peak:
// "picture_probe WIDTHxHEIGHT|whole FILE..." keeps every picture it loaded and prints
// "<loaded> <peak growth in KiB>".

#include <QCoreApplication>
#include <QImage>
#include <QSize>
#include <QStringList>

#include <sys/resource.h>

#include <cstdio>
#include <vector>

#include "skin/picture/Picture.h"

namespace {
long PeakKiB()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}
}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) return 2;
    const QString mode = args.takeFirst();
    const QStringList wh = mode.split('x');
    const QSize target = wh.size() == 2 ? QSize(wh[0].toInt(), wh[1].toInt()) : QSize();
    const long before = PeakKiB();
    std::vector<QImage> held;
    for (const QString& path : args) {
        QImage picture;
        if (target.isValid()) picture = quillet::skin::LoadPictureFile(path, target);
        else quillet::skin::LoadPictureFile(path, picture);
        if (!picture.isNull()) held.push_back(picture);
    }
    std::printf("%zu %ld\n", held.size(), PeakKiB() - before);
    return 0;
}

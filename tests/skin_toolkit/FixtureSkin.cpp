#include "FixtureSkin.h"

#include <QDir>
#include <QFile>
#include <QPainter>

#include "skin/picture/BitmapToRegion.h"
#include "skin/values/SkinFile.h"
#include "skin/values/SkinPath.h"

QImage Solid(int w, int h, QColor c)
{
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(c);
    return img;
}

QColor FixtureSkin::StateColor(int state)
{
    static const QColor colors[] = {QColor(10, 20, 30), QColor(40, 50, 60), QColor(70, 80, 90), QColor(100, 110, 120)};
    return colors[state];
}

FixtureSkin::FixtureSkin()
{
    QDir root(dir_.path());
    root.mkpath("Lan");
    root.mkpath("Skins/DefaultPic");
    root.mkpath("Skins/Menu");
    QFile::copy(QStringLiteral(QUILLET_TEST_FIXTURES "/skin_toolkit/skin_En.ini"), path("Lan/skin_En.ini"));
    QFile(path("Lan/skin_En.ini")).setPermissions(QFile::ReadOwner | QFile::WriteOwner);

    const char* states[] = {"normal", "over", "down", "disable"};
    for (int i = 0; i < 4; ++i) {
        writePicture(QString("Skins/btnPng_%1.png").arg(states[i]), Solid(80, 30, StateColor(i)));
        if (i < 3) writePicture(QString("Skins/Apply_%1.png").arg(states[i]), Solid(14, 14, StateColor(i).lighter()));
    }
    writePicture("Skins/plain_normal.png", Solid(80, 30, StateColor(0)));
    writePicture("Skins/shaped_normal.png", Solid(80, 30, StateColor(0)));
    QImage mask = Solid(80, 30, Qt::black);
    for (int y = 0; y < 30; ++y) mask.setPixelColor(0, y, Qt::white);
    writePicture("Skins/shaped_mask.bmp", mask.convertToFormat(QImage::Format_RGB32));
    writePicture("Skins/slider_normal.png", Solid(210, 20, QColor(5, 5, 5)));
    writePicture("Skins/slider_bar_normal.png", Solid(10, 20, QColor(200, 0, 0)));
    writePicture("Skins/slider_bar_over.png", Solid(10, 20, QColor(0, 200, 0)));
    writePicture("Skins/tip.jpg", Solid(48, 40, QColor(255, 103, 97)).convertToFormat(QImage::Format_RGB32));
    QImage tip = Solid(48, 40, Qt::black).convertToFormat(QImage::Format_RGB32);
    tip.setPixelColor(0, 0, Qt::white);
    writePicture("Skins/tip.bmp", tip);
    writePicture("Skins/warn_bg.png", Solid(360, 200, QColor(30, 30, 30)));
    writePicture("Skins/DefaultPic/warn_icon.png", Solid(16, 16, QColor(250, 200, 0)));
    QImage menu(120, 100, QImage::Format_ARGB32);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 120; ++x) menu.setPixelColor(x, y, QColor(y, y, y));
    writePicture("Skins/Menu/function_drop down menu_normal.jpg", menu.convertToFormat(QImage::Format_RGB32));
    writePicture("Skins/Menu/function_drop down menu_over.jpg",
                 Solid(120, 100, QColor(255, 103, 97)).convertToFormat(QImage::Format_RGB32));

    quillet::skin::SetSkinRoot(dir_.path().toStdString());
    quillet::skin::SelectSkinLanguage(1);
    quillet::skin::SetErrorBoxHandler([](QWidget*, const QString&) {});
}

FixtureSkin::~FixtureSkin()
{
    quillet::skin::SetErrorBoxHandler({});
    quillet::skin::SetSkinRoot("");
    quillet::skin::SetSkinFile("");
}

void FixtureSkin::writePicture(const QString& relative, const QImage& image) const
{
    const QString p = path(relative);
    const char* format = relative.endsWith(".jpg") ? "JPG" : relative.endsWith(".bmp") ? "BMP" : "PNG";
    image.save(p, format, 100);
}

void FixtureSkin::remove(const QString& relative) const { QFile::remove(path(relative)); }

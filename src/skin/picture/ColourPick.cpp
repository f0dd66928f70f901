#include "skin/picture/ColourPick.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include "skin/picture/SkinDraw.h"

namespace quillet::skin {

QColor WindowPixel(QWidget* window, const QPoint& clientPoint)
{
    if (!window || !window->rect().contains(clientPoint)) return {};
    // Rendering just this one pixel keeps a pick cheap whatever the window's size.
    const QImage one = window->grab(QRect(clientPoint, QSize(1, 1))).toImage();
    if (one.isNull()) return {};
    QColor c = one.pixelColor(0, 0);
    c.setAlpha(255);
    return c;
}

uint32_t ToStoredColour(const QColor& colour)
{
    return uint32_t(colour.red()) | uint32_t(colour.green()) << 8 | uint32_t(colour.blue()) << 16;
}

QColor FromStoredColour(uint32_t value)
{
    return QColor(int(value & 0xFF), int(value >> 8 & 0xFF), int(value >> 16 & 0xFF));
}

QCursor PickerCursor()
{
    // Asked on every pointer move over a palette: load the picture once per skin folder.
    static QString loadedPath;
    static QCursor cursor(Qt::CrossCursor);
    const QString path = SkinFilePath("skins/picker_cursor.png");
    if (path != loadedPath) {
        loadedPath = path;
        const QPixmap picture(path);
        cursor = picture.isNull() ? QCursor(Qt::CrossCursor) : QCursor(picture, 2, picture.height() - 3);
    }
    return cursor;
}

}  // namespace quillet::skin

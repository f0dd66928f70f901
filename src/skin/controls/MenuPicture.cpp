#include "skin/controls/MenuPicture.h"

#include <QPainter>

namespace quillet::skin {

QImage FitMenuPicture(const QImage& picture, int total, int edge)
{
    if (picture.isNull() || total <= 0) return {};
    const int w = picture.width();
    const int h = picture.height();
    QImage out(w, total, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    auto copyRows = [&](int destY, int srcY, int rows) {
        if (rows > 0) p.drawImage(QPoint(0, destY), picture, QRect(0, srcY, w, rows));
    };
    if (total < h) {
        if (total > edge) {
            copyRows(0, 0, total - edge);
            copyRows(total - edge, h - edge, edge);
        } else {
            const int half = total / 2;
            copyRows(0, 0, half);
            copyRows(half, h - half, half);
        }
        return out;
    }
    copyRows(0, 0, h);
    const int band = h - 2 * edge;
    if (band > 0) {
        // A band too thin to repeat (a picture no taller than two edges) is not repeated.
        const int times = (total - h + edge) / band + 1;
        for (int i = 0; i < times; ++i) copyRows(edge + i * band, edge, band);
    }
    const int tail = h - edge;
    copyRows(qMax(total - tail, edge), edge, tail);
    return out;
}

}  // namespace quillet::skin

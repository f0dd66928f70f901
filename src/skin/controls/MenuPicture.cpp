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

// The scroll bar's cells: arrows, thumb and track in three shades per state.
QImage MenuScrollBarCells()
{
    QImage cells(9 * kMenuBarCell, 3 * kMenuBarCell, QImage::Format_ARGB32_Premultiplied);
    cells.fill(QColor(0x1A, 0x1A, 0x1A));
    QPainter p(&cells);
    for (int row = 0; row < 3; ++row) {
        const QColor shade = QColor(0x4D + 0x20 * row, 0x4D + 0x20 * row, 0x4D + 0x20 * row);
        for (int column : {0, 1}) {
            const QRect cell(column * kMenuBarCell, row * kMenuBarCell, kMenuBarCell, kMenuBarCell);
            QPolygon arrow;
            if (column == 0) arrow << QPoint(cell.center().x(), cell.top() + 3) << QPoint(cell.left() + 2, cell.bottom() - 3)
                                   << QPoint(cell.right() - 2, cell.bottom() - 3);
            else arrow << QPoint(cell.center().x(), cell.bottom() - 3) << QPoint(cell.left() + 2, cell.top() + 3)
                       << QPoint(cell.right() - 2, cell.top() + 3);
            p.setBrush(shade);
            p.setPen(Qt::NoPen);
            p.drawPolygon(arrow);
        }
        p.fillRect(QRect(2 * kMenuBarCell + 2, row * kMenuBarCell, kMenuBarCell - 4, kMenuBarCell), shade);
    }
    return cells;
}

}  // namespace quillet::skin

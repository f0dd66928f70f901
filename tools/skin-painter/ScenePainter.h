#pragma once
// Draws the skin's whole-window and decorative pictures: backgrounds, frames, logo, the
// mouse with its buttons, palettes, recoil cards, menus, list icons, tip and icons.
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

namespace quillet::skinpainter {

class ScenePainter {
public:
    // Backdrop of a window (dark gradient); `header` adds a title band of that height.
    static QImage WindowBackground(QSize size, int header);
    // The default picture behind the main window and the editors.
    static QImage MainBackdrop(QSize size);
    // Mask: white outside, black inside the given rectangle (rounded corners).
    static QImage EditorMask(QSize size, QRect inside);
    static QImage MainChrome(QSize size, int sidebar, int stripBottom, int tabBottom);
    static QImage PanelFrame(QSize size);
    static QImage Logo(QSize size);
    // The mouse, its seven buttons numbered, and a leader from each to its row's height
    // (y of each row's centre in the picture's coordinates, top to bottom = buttons 1 to 7).
    static QImage Mouse(QSize size, const QList<int>& rowCentres);
    static QImage Palette(QSize size);
    static QImage LightStrip(QSize size);
    static QImage RecoilCard(QSize size);
    static QImage RecoilPreset(QSize size, const QString& name, int magnitude, int index);
    static QImage ColumnCard(QSize size);
    static QImage WarnSign(QSize size);
    static QImage ProfilePicture(QSize size, int number);
    // Drop-down menu rows: `period` pixels per row, `rows` rows; the highlight variant.
    static QImage MenuRows(int width, int period, int rows, bool highlight);
    static QImage ScrollBarCells(int cell);
    static QImage ListIcon(const QString& kind, int size);
    static QImage TipPicture(QSize size);
    static QImage TipMask(QSize size);
    static QImage AppIcon(int size);
    static QImage PickerCursor(int size);
};

}  // namespace quillet::skinpainter

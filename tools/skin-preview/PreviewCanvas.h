#pragma once
// One window's picture in the layout preview: draws backgrounds, skin pictures, controls in
// a chosen state and skin texts the way the configurator places them, and records every
// rectangle so that it can be outlined and labelled with its key afterwards.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QVector>

#include "SkinLayout.h"

namespace quillet::skinpreview {

enum class ControlState { Normal, Over, Down, Disable };

class PreviewCanvas {
public:
    PreviewCanvas(const quillet::skintools::SkinLayout& layout, QString programFolder, QSize size);

    QImage& Image() { return image_; }
    QPainter& Painter() { return painter_; }
    const quillet::skintools::SkinLayout& Layout() const { return layout_; }

    // Pictures below the program folder, names resolved without regard to case.
    QImage LoadPicture(const QString& relative) const;
    QString FunctionText(int id) const;
    QString Text(const char* section, const QString& key) const;

    void Fill(const QImage& picture, QRect target);
    // A picture of skins/DefaultPic/ placed by a rectangle value.
    void SkinPicture(const char* section, const QString& key, int dx = 0);
    // A button built from a rectangle value: its picture set cut to its size, icon, label.
    void Button(const char* section, const QString& key, ControlState state = ControlState::Normal,
                const QString& labelOverride = {}, int dx = 0);
    // A slider: the track and the thumb at a position within min..max.
    void Slider(const char* section, const QString& key, int min, int max, int pos, bool enabled = true);
    // A text rectangle drawn like the configurator's skin text: vertically centred first line.
    void SkinText(const char* section, const QString& key, int pixelHeight, int flags = Qt::AlignLeft,
                  const QString& override = {}, QColor colour = QColor(255, 255, 255));
    // A numeric or name edit: black box, white text, vertically centred.
    void Edit(const char* section, const QString& key, const QString& text, int dx = 0);
    // Record a rectangle to outline (hidden controls are outlined dashed).
    void Mark(const char* section, const QString& key, bool hidden = false, int dx = 0);
    void MarkAllOf(const char* section);

    // Outline and label every recorded rectangle, into a copy.
    QImage WithKeys() const;

    static QFont SkinFont(int height, int weight = 400);

private:
    struct Marked { QRect rect; QString label; bool hidden; };
    QRect RectOf(const char* section, const QString& key, int dx) const;

    const quillet::skintools::SkinLayout& layout_;
    QString root_;
    QImage image_;
    QPainter painter_;
    QVector<Marked> marks_;
};

}  // namespace quillet::skinpreview

#pragma once
// A colour swatch: two grey pictures (normal, over) shown recoloured to the swatch's colour.
// Swatches form a chain so that one TintPicture call recolours a whole row.

#include "skin/controls/CBitmapBtn2.h"

namespace quillet::skin {

class CColorBtn2 : public CBitmapBtn2 {
    Q_OBJECT
public:
    explicit CColorBtn2(QWidget* parent = nullptr);

    void setGreyPictures(const QImage& normal, const QImage& over);
    void setNext(CColorBtn2* next) { next_ = next; }
    CColorBtn2* next() const { return next_; }
    quint8 red() const { return red_; }
    quint8 green() const { return green_; }
    quint8 blue() const { return blue_; }

    // Recolours this swatch (one link of TintPicture).
    void tint(quint8 red, quint8 green, quint8 blue);

private:
    QImage greyNormal_, greyOver_;
    CColorBtn2* next_ = nullptr;
    quint8 red_ = 0, green_ = 0, blue_ = 0;
};

// Recolours every swatch of the chain that starts at first.
void TintPicture(quint8 red, quint8 green, quint8 blue, CColorBtn2* first);

}  // namespace quillet::skin

#include "skin/controls/CColorBtn2.h"

#include "skin/picture/Picture.h"

namespace quillet::skin {

CColorBtn2::CColorBtn2(QWidget* parent) : CBitmapBtn2(parent) {}

void CColorBtn2::setGreyPictures(const QImage& normal, const QImage& over)
{
    greyNormal_ = normal;
    greyOver_ = over;
    tint(red_, green_, blue_);
}

void CColorBtn2::tint(quint8 red, quint8 green, quint8 blue)
{
    red_ = red;
    green_ = green;
    blue_ = blue;
    normal_ = TintImage(greyNormal_, red, green, blue);
    over_ = TintImage(greyOver_, red, green, blue);
    update();
}

void TintPicture(quint8 red, quint8 green, quint8 blue, CColorBtn2* first)
{
    // A chain that loops back is walked once.
    for (CColorBtn2* b = first; b; b = b->next()) {
        b->tint(red, green, blue);
        if (b->next() == first) break;
    }
}

}  // namespace quillet::skin

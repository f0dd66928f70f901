#include "skin/controls/CBitmapBtnEx.h"

#include <QPainter>

#include "skin/picture/Picture.h"

namespace quillet::skin {

CBitmapBtnEx::CBitmapBtnEx(QWidget* parent) : CBitmapBtn(parent)
{
    // The family's label colours (the plain button draws over and disabled brighter).
    setLabelColor(Face::Over, ColorRef(0x000000));
    setLabelColor(Face::Disabled, ColorRef(0x464646));
}

void CBitmapBtnEx::paintFilePicture(QPainter& p)
{
    const bool useSelected = selected_ && !fileSelected_.isNull();
    const QImage& source = useSelected ? fileSelected_ : file_;
    if (source.isNull()) return;
    QImage& keyed = useSelected ? keyedSelected_ : keyed_;
    qint64& from = useSelected ? keyedSelectedFrom_ : keyedFrom_;
    if (from != source.cacheKey()) {
        keyed = BlackAsTransparent(source);
        from = source.cacheKey();
    }
    p.drawImage(rect().adjusted(5, 5, -5, -5), keyed);
}

}  // namespace quillet::skin

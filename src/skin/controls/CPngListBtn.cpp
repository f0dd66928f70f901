#include "skin/controls/CPngListBtn.h"

#include <QFontMetrics>
#include <QPainter>

#include "skin/picture/Picture.h"
#include "skin/picture/TextBox.h"

namespace quillet::skin {

namespace {
constexpr int kCentredIconHeight = 14;
constexpr int kCentredIconGap = 20;

int TextStartCentred(int clientWidth, int textWidth)
{
    return (clientWidth - textWidth - kCentredIconGap) / 2 + kCentredIconGap;
}
}  // namespace

CPngListBtn::CPngListBtn(QWidget* parent) : CBitmapBtnEx(parent) {}

void CPngListBtn::setBackdrop(const QImage& backdrop)
{
    backdrop_ = backdrop;
    update();
}

void CPngListBtn::setIconPictures(const QImage& normal, const QImage& over, const QImage& down, const QRect& rect)
{
    iconNormal_ = normal;
    iconOver_ = over;
    iconDown_ = down;
    iconRect_ = rect;
    update();
}

void CPngListBtn::setLabelLayout(int layout)
{
    layout_ = layout;
    update();
}

void CPngListBtn::paintBackdrop(QPainter& p)
{
    if (!backdrop_.isNull()) {
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, backdrop_);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
}

QRect CPngListBtn::iconPlace() const
{
    if (layout_ == 2) {
        const int textWidth = QFontMetrics(labelFont()).horizontalAdvance(label_);
        const int x = TextStartCentred(width(), textWidth) - kCentredIconGap;
        return QRect(x, (height() - kCentredIconHeight) / 2, iconRect_.width(), kCentredIconHeight);
    }
    return QRect(marginLeft_, (height() - iconRect_.height()) / 2, iconRect_.width(), iconRect_.height());
}

void CPngListBtn::paintLabel(QPainter& p, Face face)
{
    if (layout_ != 2) {
        if (hasIcon() && iconWidth_ == 0 && alignment_ == 0) {
            // The icon takes its own width at the left of the label.
            const int saved = iconWidth_;
            iconWidth_ = iconRect_.width() + 4;
            CBitmapBtnEx::paintLabel(p, face);
            iconWidth_ = saved;
            return;
        }
        CBitmapBtnEx::paintLabel(p, face);
        return;
    }
    p.setFont(labelFont());
    p.setPen(labelColor(face));
    const int textWidth = QFontMetrics(p.font()).horizontalAdvance(label_);
    const int x = TextStartCentred(width(), textWidth);
    DrawTextBox(p, QRect(x, 0, width() - x, height()), label_,
                TextSingleLine | TextEndEllipsis | TextVCenter | TextNoPrefix);
}

void CPngListBtn::paintIcon(QPainter& p, Face face)
{
    if (!hasIcon()) return;
    const QImage* icon = &iconNormal_;
    if ((face == Face::Down || face == Face::Selected) && !iconDown_.isNull()) icon = &iconDown_;
    else if (face == Face::Over && !iconOver_.isNull()) icon = &iconOver_;
    const QRect place = iconPlace();
    p.drawImage(place.topLeft(), *icon, QRect(QPoint(0, 0), place.size()));
}

}  // namespace quillet::skin

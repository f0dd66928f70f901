#include "skin/controls/CTipDlg.h"

#include <QPainter>

#include "skin/picture/BitmapToRegion.h"
#include "skin/picture/Picture.h"
#include "skin/picture/SkinDraw.h"

namespace quillet::dialogs {

using namespace quillet::skin;

CTipDlg::CTipDlg(QWidget* parent)
    : MessageWindow(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                                Qt::WindowDoesNotAcceptFocus)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The picture is loaded for the skin's sake but the bubble paints over it entirely.
    QImage mask;
    QSize size;
    LoadPictureFile(SkinFilePath("skins/tip.bmp"), mask, &size);
    resize(mask.isNull() ? kFallbackSize : size);
    // Every slider has its bubble: a skin without the mask would otherwise raise one box
    // per slider, so the box comes once per process.
    if (mask.isNull() && errorShown_) return;
    if (!ShapeWindow(this, mask)) errorShown_ = true;
}

void CTipDlg::setText(const QString& text)
{
    if (text == text_) return;
    text_ = text;
    update();
}

void CTipDlg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), ColorRef(0x6167FF));
    p.setFont(SkinFont(19, 700));
    p.setPen(Qt::white);
    DrawTextBox(p, rect().translated(0, 5), text_, TextCenter | TextWordBreak | TextEndEllipsis | TextNoPrefix);
}

}  // namespace quillet::dialogs

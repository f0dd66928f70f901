#include "dialogs/CColorDlg.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "dialogs/DialogEnding.h"
#include "platform/window/messages/Messages.h"
#include "skin/controls/CPngListBtn.h"
#include "skin/controls/DialogKeyboard.h"
#include "skin/controls/SkinButtonFactory.h"
#include "skin/picture/ColourPick.h"
#include "skin/picture/SkinDraw.h"
#include "skin/values/SkinFile.h"
#include "skin/values/SkinRect.h"

namespace quillet::dialogs {

using namespace quillet::skin;
using namespace quillet::window;

CColorDlg::CColorDlg(QWidget* parent, int mode, const QString& caption, uint32_t colour)
    : MessageWindow(parent, Qt::Dialog | Qt::FramelessWindowHint),
      mode_(mode),
      caption_(caption),
      colour_(colour & 0xFFFFFF)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFindableTitle(QString::fromLatin1(kTitle));
    background_ = ApplyWindowBackground(this, "Main2", kFallbackSize);
    if (parent) move(parent->window()->geometry().center() - rect().center());

    close_ = new CPngListBtn(this);
    close_->setControlId(IdClose);
    CreateSkinButton(close_, this, "COLOR_POS", "1", background_);
    ok_ = new CPngListBtn(this);
    ok_->setControlId(IdOk);
    CreateSkinButton(ok_, this, "COLOR_POS", "2", background_);
    cancel_ = new CPngListBtn(this);
    cancel_->setControlId(IdCancel);
    CreateSkinButton(cancel_, this, "COLOR_POS", "3", background_);

    preview_ = ToQRect(ParseSkinRect(ReadSkinValue("COLOR_POS", "4")));
    palette_ = ToQRect(ParseSkinRect(ReadSkinValue("COLOR_POS_PIC", "1")));
    mark_ = palette_.center();
    paletteKey_ = new CPngListBtn(this);
    paletteKey_->setControlId(IdPalette);
    paletteKey_->setGeometry(palette_);
    // The pointer picks on the dialog itself; the button is there for the keyboard only.
    paletteKey_->setAttribute(Qt::WA_TransparentForMouseEvents);
    paletteKey_->setSpokenName(ToQString(ReadSkinValue("ACCESS_NAME", "COLOR_POS_PIC_1")));
    if (palette_.isEmpty()) paletteKey_->hide();

    auto* keys = new DialogKeyboard(this);
    keys->setDefaultButton(ok_);
    keys->setCancel([this] { endModal(ResultCancel); });
    keys->applyReadingOrder();
}

bool CColorDlg::PickStageColour(QWidget* parent, const QString& caption, uint32_t& colour)
{
    CColorDlg dlg(parent, kDpiStageMode, caption, colour);
    if (dlg.doModal() != ResultOk) return false;
    colour = dlg.colour();
    return true;
}

qint64 CColorDlg::onMessage(quint32 msg, quint64 wParam, qint64)
{
    if (msg == MsgCommand && HighWord(wParam) == NotifyClicked && LowWord(wParam) == IdPalette) {
        endModal(ResultOk);
        return 0;
    }
    if (const int result = DialogEndResult(msg, wParam, IdOk, {IdClose, IdCancel})) endModal(result);
    return 0;
}

void CColorDlg::mousePressEvent(QMouseEvent* e)
{
    const QPoint at = e->position().toPoint();
    if (e->button() != Qt::LeftButton || !palette_.contains(at)) return;
    const QColor picked = WindowPixel(this, at);
    if (!picked.isValid()) return;
    colour_ = ToStoredColour(picked);
    update(preview_.adjusted(-2, -2, 2, 2));
}

void CColorDlg::mouseMoveEvent(QMouseEvent* e)
{
    const bool over = palette_.contains(e->position().toPoint());
    if (over == overPalette_) return;
    overPalette_ = over;
    if (over) setCursor(PickerCursor());
    else unsetCursor();
}

void CColorDlg::keyPressEvent(QKeyEvent* e)
{
    // Arrow keys the focused palette passed on; Shift moves by one pixel.
    const int step = e->modifiers() & Qt::ShiftModifier ? 1 : qMax(8, palette_.width() / 24);
    switch (focusWidget() == paletteKey_ ? e->key() : 0) {
    case Qt::Key_Left: moveMark(-step, 0); break;
    case Qt::Key_Right: moveMark(step, 0); break;
    case Qt::Key_Up: moveMark(0, -step); break;
    case Qt::Key_Down: moveMark(0, step); break;
    default: MessageWindow::keyPressEvent(e); return;
    }
    e->accept();
}

void CColorDlg::moveMark(int dx, int dy)
{
    // Inside the palette, clear of the focus frame at its edges.
    const QRect inside = palette_.adjusted(4, 4, -4, -4);
    const QPoint to(qBound(inside.left(), mark_.x() + dx, inside.right()), qBound(inside.top(), mark_.y() + dy, inside.bottom()));
    // Picked before the mark moves there (the mark is drawn over the palette).
    const QColor picked = WindowPixel(this, to);
    const QRect old = QRect(mark_ - QPoint(7, 7), QSize(15, 15));
    mark_ = to;
    update(old);
    update(QRect(mark_ - QPoint(7, 7), QSize(15, 15)));
    if (!picked.isValid()) return;
    colour_ = ToStoredColour(picked);
    update(preview_.adjusted(-2, -2, 2, 2));
}

void CColorDlg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (background_.isNull()) p.fillRect(rect(), QColor(0x20, 0x20, 0x20));
    else p.drawImage(0, 0, background_);
    DrawSkinPicture(p, "COLOR_POS_PIC", "1");
    if (paletteKey_ && paletteKey_->hasFocus()) {
        // The keyboard's mark: a ring seen on light and dark colours alike.
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::black, 3));
        p.drawEllipse(QPointF(mark_), 4, 4);
        p.setPen(QPen(Qt::white, 1));
        p.drawEllipse(QPointF(mark_), 4, 4);
        p.restore();
    }
    p.setPen(Qt::white);
    p.setFont(SkinFont(19, 400));
    DrawSkinText(p, "COLOR_POS_TEXT", "1", TextWordBreak | TextEndEllipsis | TextNoPrefix);
    DrawSkinText(p, "COLOR_POS_TEXT", "2", TextRight | TextWordBreak | TextEndEllipsis | TextNoPrefix,
                 caption_);
    if (preview_.isEmpty()) return;
    p.fillRect(preview_, FromStoredColour(colour_));
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(preview_.adjusted(-1, -1, 0, 0)), 1, 1);
}

}  // namespace quillet::dialogs

#include "macro/windows/CSelMacroDlg.h"

#include <QPainter>

#include "platform/window/messages/Messages.h"
#include "skin/controls/CListBoxEx.h"
#include "skin/controls/DialogKeyboard.h"
#include "skin/picture/SkinDraw.h"

namespace quillet::dialogs {

using namespace quillet::skin;
using namespace quillet::window;

namespace {
constexpr const char* kPos = "MACRO_SEL_POS";
}

CSelMacroDlg::CSelMacroDlg(QWidget* parent, const MacroList& macros, int initialIndex)
    : SelectionDialog(parent, kPos, "Main3", QSize(400, 560), macros, "11")
{
    // Arrow keys move the framed row too; it is the one OK takes.
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) selected_ = row;
    });
    if (initialIndex >= 0 && initialIndex < macros.size()) {
        selected_ = initialIndex;
        list_->selectRow(initialIndex);
    }
    keys_->applyReadingOrder();
}

qint64 CSelMacroDlg::onMessage(quint32 msg, quint64 wParam, qint64 lParam)
{
    switch (msg) {
    case MsgListBoxPress: selected_ = int(qint64(wParam)); return 0;
    case MsgClose: endModal(ResultCancel); return 0;
    case MsgCommand:
        if (HighWord(wParam) != NotifyClicked) return 0;
        if (LowWord(wParam) == IdOk) endModal(selected_ >= 0 ? ResultOk : ResultCancel);
        else if (LowWord(wParam) == IdClose || LowWord(wParam) == IdCancel) endModal(ResultCancel);
        return 0;
    default: return MessageWindow::onMessage(msg, wParam, lParam);
    }
}

void CSelMacroDlg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintBackground(p);
    p.setPen(Qt::white);
    p.setFont(SkinFont(19, 400));
    DrawSkinText(p, kPos, "11", TextWordBreak | TextNoPrefix);
}

}  // namespace quillet::dialogs

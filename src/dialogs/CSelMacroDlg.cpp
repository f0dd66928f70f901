#include "dialogs/CSelMacroDlg.h"

#include <QKeyEvent>
#include <QPainter>

#include "dialogs/SelectionList.h"
#include "platform/window/Messages.h"
#include "skin/controls/CListBoxEx.h"
#include "skin/controls/CPngListBtn.h"
#include "skin/controls/SkinButtonFactory.h"
#include "skin/picture/SkinDraw.h"
#include "skin/values/SkinFile.h"
#include "skin/values/SkinRect.h"

namespace quillet::dialogs {

using namespace quillet::skin;
using namespace quillet::window;

namespace {
constexpr const char* kPos = "MACRO_SEL_POS";
}

CSelMacroDlg::CSelMacroDlg(QWidget* parent, const MacroList& macros, int initialIndex)
    : MessageWindow(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowModality(Qt::ApplicationModal);
    // Found (and closed as cancelled on a device change) like the editors.
    setWindowTitle(QString::fromLatin1(kTitle));
    setFindableTitle(QString::fromLatin1(kTitle));
    background_ = ApplyWindowBackground(this, "Main3", QSize(400, 560));
    if (parent) move(parent->window()->geometry().center() - rect().center());
    for (int id : {IdClose, IdOk, IdCancel}) {
        auto* b = new CPngListBtn(this);
        b->setControlId(id);
        CreateSkinButton(b, this, kPos, std::to_string(id), background_);
        buttons_[id - 1] = b;
    }
    list_ = CreateSelectionList(this, kPos, "6", macros);
    list_->setAccessibleName(ToQString(ParseSkinRect(ReadSkinValue(kPos, "11")).text));
    // Arrow keys move the framed row too; it is the one OK takes.
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) selected_ = row;
    });
    if (initialIndex >= 0 && initialIndex < macros.size()) {
        selected_ = initialIndex;
        list_->selectRow(initialIndex);
    }
}

CPngListBtn* CSelMacroDlg::button(int id) const
{
    return id >= IdClose && id <= IdCancel ? buttons_[id - 1] : nullptr;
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

void CSelMacroDlg::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) endModal(ResultCancel);
    else if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) endModal(selected_ >= 0 ? ResultOk : ResultCancel);
    else MessageWindow::keyPressEvent(e);
}

void CSelMacroDlg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (background_.isNull()) p.fillRect(rect(), QColor(0x20, 0x20, 0x20));
    else p.drawImage(0, 0, background_);
    p.setPen(Qt::white);
    p.setFont(SkinFont(19, 400));
    DrawSkinText(p, kPos, "11", TextWordBreak | TextNoPrefix);
}

}  // namespace quillet::dialogs

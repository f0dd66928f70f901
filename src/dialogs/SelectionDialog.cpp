#include "dialogs/SelectionDialog.h"

#include <QPainter>

#include "dialogs/SelectionList.h"
#include "skin/controls/CListBoxEx.h"
#include "skin/controls/CPngListBtn.h"
#include "skin/controls/DialogKeyboard.h"
#include "skin/controls/SkinButtonFactory.h"
#include "skin/picture/SkinDraw.h"
#include "skin/values/SkinFile.h"
#include "skin/values/SkinRect.h"

namespace quillet::dialogs {

using namespace quillet::skin;

SelectionDialog::SelectionDialog(QWidget* parent, const char* posSection, const char* background,
                                 const QSize& fallback, const MacroList& entries, const char* nameKey)
    : MessageWindow(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowModality(Qt::ApplicationModal);
    // Found (and closed as cancelled on a device change) like the editors.
    setWindowTitle(QString::fromLatin1(kTitle));
    setFindableTitle(QString::fromLatin1(kTitle));
    background_ = ApplyWindowBackground(this, background, fallback);
    if (parent) move(parent->window()->geometry().center() - rect().center());
    for (int id : {IdClose, IdOk, IdCancel}) {
        auto* b = new CPngListBtn(this);
        b->setControlId(id);
        CreateSkinButton(b, this, posSection, std::to_string(id), background_);
        buttons_[id - 1] = b;
    }
    list_ = CreateSelectionList(this, posSection, "6", entries);
    list_->setAccessibleName(ToQString(ParseSkinRect(ReadSkinValue(posSection, nameKey)).text));
    // Enter and Escape do what OK and Cancel do.
    keys_ = new DialogKeyboard(this);
    keys_->setDefaultButton(buttons_[IdOk - 1]);
    keys_->setCancel([this] { buttons_[IdCancel - 1]->click(); });
}

CPngListBtn* SelectionDialog::button(int id) const
{
    return id >= IdClose && id <= IdCancel ? buttons_[id - 1] : nullptr;
}

void SelectionDialog::paintBackground(QPainter& p) const
{
    if (background_.isNull()) p.fillRect(rect(), QColor(0x20, 0x20, 0x20));
    else p.drawImage(0, 0, background_);
}

}  // namespace quillet::dialogs

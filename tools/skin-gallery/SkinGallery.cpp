#include "SkinGallery.h"

#include <QPainter>

#include "skin/controls/CTipDlg.h"
#include "dialogs/CWarnDlg.h"
#include "platform/window/messages/Messages.h"
#include "skin/controls/CBtnMenu.h"
#include "skin/controls/CClrEdit.h"
#include "skin/controls/CListBoxEx.h"
#include "skin/controls/CPngHSliderBar.h"
#include "skin/controls/CRename.h"
#include "skin/controls/CSkinScrollBar.h"
#include "skin/controls/SkinButtonFactory.h"
#include "skin/picture/SkinDraw.h"
#include "skin/values/SkinFile.h"

namespace quillet::gallery {

using namespace quillet::skin;
using namespace quillet::window;

namespace {
constexpr QSize kDefaultSize(1200, 700);
}

SkinGallery::SkinGallery() : MessageWindow(nullptr, Qt::Window)
{
    setWindowTitle(QStringLiteral("Skin gallery"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    background_ = LoadWindowBackground("Main");
    resize(background_.isNull() ? kDefaultSize : background_.size());

    // Buttons from the main window's layout; the gallery's own buttons reuse the button set.
    for (int key : {4, 5, 6, 7, 8, 9, 10, 11, 31, 32, 33, 34, 35}) {
        const std::string k = std::to_string(key);
        addButton("MAIN", k.c_str(), 100 + key, QString(), QRect());
    }
    const QRect commands(318, 560, 170, 36);   // five in a row, inside the window
    addButton("MAIN", "7", OpenMenu, "Menu…", commands);
    addButton("MAIN", "7", OpenWarning11, "Warning 11", commands.translated(174, 0));
    addButton("MAIN", "7", OpenWarning19, "Warning 19", commands.translated(348, 0));
    addButton("MAIN", "7", OpenRename, "Inline edit", commands.translated(522, 0));
    addButton("MAIN", "7", ShowTip, "Tip", commands.translated(696, 0));

    slider_ = new CPngHSliderBar;
    CreateSkinSlider(this, slider_, 10000, "SENSITIVITY", "1", 1, 10, true, background_);
    if (slider_->geometry().isEmpty()) slider_->place(QRect(356, 334, 740, 24));
    slider_->setPosition(5);

    list_ = new CListBoxEx(this);
    list_->setGeometry(24, 240, 270, 240);
    list_->setFrameColorAndBlackBackground();
    list_->setTallRows();
    list_->setWhiteText();
    for (int i = 1; i <= 8; ++i) list_->addRow(QStringLiteral("Macro %1").arg(i));
    list_->selectRow(1);

    auto* edit = new CClrEdit(this);
    edit->setGeometry(356, 400, 120, 30);
    edit->setSkinFont(QString::fromStdString(SkinFontFace()), 18);
    edit->setSignedNumberFilter(true);
    edit->setText(QStringLiteral("-12"));

    auto* bar = new CSkinScrollBar(Qt::Vertical, this);
    bar->setGeometry(296, 240, 16, 240);
    // Arrows and thumb lighter than the track, each state a little brighter than the last.
    QImage cells(9 * 16, 3 * 16, QImage::Format_ARGB32_Premultiplied);
    cells.fill(QColor(0x1A, 0x1A, 0x1A));
    {
        QPainter cp(&cells);
        for (int row = 0; row < 3; ++row)
            for (int column : {0, 1, 2, 4, 5, 6})
                cp.fillRect(QRect(column * 16 + 2, row * 16 + 2, 12, 12), QColor::fromRgb(0x4D + 0x28 * row, 0x4D + 0x28 * row,
                                                                                       0x4D + 0x28 * row));
    }
    bar->setBitmap(cells);
    bar->setRange(0, 7, 6);
}

SkinGallery::~SkinGallery()
{
    closeMenu();
    delete slider_;
}

CPngListBtn* SkinGallery::addButton(const char* section, const char* key, int id, const QString& fallbackLabel,
                                    const QRect& fallback)
{
    auto* b = new CPngListBtn(this);
    b->setControlId(id);
    CreateSkinButton(b, this, section, key, background_);
    if (!fallback.isEmpty()) {
        b->setGeometry(fallback);
        b->setLabel(fallbackLabel);
        b->setBackdrop(background_.copy(fallback));
    }
    if (b->geometry().isEmpty()) {
        delete b;
        return nullptr;
    }
    return b;
}

CBtnMenu* SkinGallery::openMenu()
{
    closeMenu();
    menu_ = new CBtnMenu(this);
    menu_->loadPictures(SkinFilePath("Skins/Menu/function_drop down menu_normal.jpg"),
                        SkinFilePath("Skins/Menu/function_drop down menu_over.jpg"));
    menu_->setRowHeight(24);
    menu_->setVisibleRows(19);
    menu_->setLabelPlacement(0, 5);
    for (quint32 code = 0xA0; code <= 0xAB; ++code) menu_->addEntry(ToQString(FunctionText(code)), code);
    for (quint32 code = 0xC0; code <= 0xCA; ++code) menu_->addSubEntry(8, ToQString(FunctionText(code)), code);
    for (quint32 code = 0xD0; code <= 0xD7; ++code) menu_->addSubEntry(9, ToQString(FunctionText(code)), code);
    for (quint32 code = 0xE0; code <= 0xE6; ++code) menu_->addSubEntry(10, ToQString(FunctionText(code)), code);
    menu_->popup(mapToGlobal(QPoint(500, 170)));
    return menu_;
}

void SkinGallery::closeMenu()
{
    delete menu_;
    menu_ = nullptr;
}

CRename* SkinGallery::openRename()
{
    if (!rename_) rename_ = new CRename(this);
    rename_->open(this, QRect(40 + 24, 240 + 40, 230, 40), QStringLiteral("250"), 5);
    return rename_;
}

dialogs::CTipDlg* SkinGallery::showTip()
{
    if (!tip_) tip_ = new dialogs::CTipDlg(this);
    tip_->setText(QString::number(slider_->position()));
    tip_->move(mapToGlobal(QPoint(700, 280)));
    tip_->show();
    return tip_;
}

qint64 SkinGallery::onMessage(quint32 msg, quint64 wParam, qint64 lParam)
{
    switch (msg) {
    case MsgSliderChanged:
        slider_->setPosition(int(qint64(wParam)));
        status_ = QStringLiteral("slider %1").arg(qint64(wParam));
        break;
    case MsgMenuPick:
        closeMenu();
        status_ = QStringLiteral("menu pick wParam 0x%1 lParam 0x%2").arg(wParam, 0, 16).arg(lParam, 0, 16);
        break;
    case MsgInlineEditDone:
        status_ = QStringLiteral("inline edit %1").arg(InlineEditValue);
        InlineEditCommitPending = false;
        break;
    case MsgCommand:
        if (HighWord(wParam) != NotifyClicked) break;
        switch (LowWord(wParam)) {
        case OpenMenu:
            if (menu_) closeMenu();
            else openMenu();
            break;
        case OpenWarning11: status_ = QStringLiteral("warning 11: %1").arg(dialogs::CWarnDlg::Confirm(this, 11)); break;
        case OpenWarning19: status_ = QStringLiteral("warning 19: %1").arg(dialogs::CWarnDlg::Confirm(this, 19)); break;
        case OpenRename: openRename(); break;
        case ShowTip: showTip(); break;
        default: status_ = QStringLiteral("button %1").arg(LowWord(wParam)); break;
        }
        break;
    default: return 0;
    }
    update();
    return 0;
}

void SkinGallery::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (background_.isNull()) p.fillRect(rect(), QColor(0x18, 0x18, 0x18));
    else p.drawImage(0, 0, background_);
    p.setPen(Qt::white);
    p.setFont(SkinFont(16));
    DrawTextBox(p, QRect(24, height() - 40, width() - 48, 30), status_, TextSingleLine | TextEndEllipsis);
}

}  // namespace quillet::gallery

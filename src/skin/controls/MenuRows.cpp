#include "skin/controls/MenuRows.h"

#include "skin/controls/CBitmapListBtn.h"
#include "skin/controls/MenuModel.h"
#include "skin/picture/Picture.h"
#include "skin/picture/SkinDraw.h"

namespace quillet::skin {

QList<CBitmapListBtn*> MakeMenuRows(QWidget* menu, int count, int top, int width, const MenuRowStyle& style,
                                    const QImage& fittedNormal, const QImage& fittedOver)
{
    QList<CBitmapListBtn*> rows;
    for (int i = 0; i < count; ++i) {
        auto* r = new CBitmapListBtn(menu);
        r->setControlId(i);
        const QRect place(0, top + i * style.rowHeight, width, style.rowHeight);
        r->setGeometry(place);
        QImage n, o;
        CropBitmap(n, fittedNormal, place);
        CropBitmap(o, fittedOver, place);
        r->setStatePictures(n, o, o, n);
        r->setFontHeight(style.labelHeight);
        r->setAlignment(style.labelAlignment);
        r->setLabelMargin(style.labelMargin, 0);
        // A held row is still the row under the pointer: its label stays dark on the highlight.
        r->setLabelColor(CBitmapBtn::Face::Down, ColorRef(0x000000));
        r->setFocusPolicy(Qt::NoFocus);
        r->setSpokenRole(CBitmapBtn::Spoken::MenuItem);
        r->show();
        rows.append(r);
    }
    return rows;
}

void ShowMenuEntries(const QList<CBitmapListBtn*>& rows, const MenuModel& model, int first)
{
    for (int i = 0; i < rows.size(); ++i) {
        const int index = first + i;
        CBitmapListBtn* r = rows[i];
        if (!model.has(index)) {
            r->setLabel(QString());
            r->setSpokenLabel(QString());
            r->setEnabled(false);
            r->setSubMenuMarker(false);
            continue;
        }
        const BMPMENUINFO& e = model.items[std::size_t(index)];
        r->setLabel(e.text);
        r->setSpokenLabel(e.spoken);
        r->setSubMenuOpen(e.subMenuOpen);
        r->setEnabled(e.enabled);
        r->setSubMenuMarker(e.hasSubMenu);
    }
}

}  // namespace quillet::skin

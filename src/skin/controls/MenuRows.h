#pragma once
// The rows of a skinned menu: one row button per shown entry, cut from the menu's fitted
// normal and highlight pictures, and the entries they show.

#include <QImage>
#include <QList>
#include <QRect>

namespace quillet::skin {

class CBitmapListBtn;
struct MenuModel;

struct MenuRowStyle {
    int rowHeight = 24;
    int labelHeight = 18;
    int labelAlignment = 0;
    int labelMargin = 5;
};

// `count` rows of `width` from `top` down in `menu`; their control ids are 0, 1, ...
QList<CBitmapListBtn*> MakeMenuRows(QWidget* menu, int count, int top, int width, const MenuRowStyle& style,
                                    const QImage& fittedNormal, const QImage& fittedOver);
// The rows show the entries from `first` on; rows past the last entry are blank and disabled.
void ShowMenuEntries(const QList<CBitmapListBtn*>& rows, const MenuModel& model, int first);

}  // namespace quillet::skin

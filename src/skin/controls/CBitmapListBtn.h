#pragma once
// One row of a drop-down menu: wheel turns into a one-line scroll of the parent, pointer
// moves go to the parent as well (which opens and closes sub-menus from them).

#include <QLocale>

#include "skin/controls/CBitmapBtnEx.h"

namespace quillet::skin {

class CBitmapListBtn : public CBitmapBtnEx {
    Q_OBJECT
public:
    explicit CBitmapListBtn(QWidget* parent = nullptr);

    // 23 for an Arabic system language, 17 for Japanese, otherwise the height given.
    // The highlight of the row the keyboard is on (the look of the row under the pointer).
    void setKeyHighlight(bool on) { setHovered(on); }
    static int LocaleFontHeight(int requested, const QLocale& system = QLocale::system());

    // A row whose entry opens a sub-menu carries a marker at its right end.
    void setSubMenuMarker(bool on);
    bool subMenuMarker() const { return subMenuMarker_; }
    // Whether the row's sub-menu is open (what a screen reader says of a marked row).
    void setSubMenuOpen(bool open) { subMenuOpen_ = open; }
    bool subMenuOpen() const { return subMenuOpen_; }

protected:
    QFont labelFont() const override;
    void wheelEvent(QWheelEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void paintLabel(QPainter& p, Face face) override;

private:
    bool subMenuMarker_ = false;
    bool subMenuOpen_ = false;
};

}  // namespace quillet::skin

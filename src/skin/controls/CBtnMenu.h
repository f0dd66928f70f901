#pragma once
// The skinned drop-down menu: rows drawn from a normal and a highlight picture, entries with
// sub-menus that open beside their row, picks posted to the owner as MsgMenuPick.

#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>

#include <vector>

#include "platform/window/messages/MessageWindow.h"
#include "skin/controls/MenuModel.h"
#include "skin/controls/MenuPlacement.h"

namespace quillet::skin {

class CBitmapListBtn;
class CBitmapBtn;
class CSkinScrollBar;


class CBtnMenu : public window::MessageWindow {
    Q_OBJECT
public:
    static constexpr quint16 kTopLevelId = 0xFFFF;
    static constexpr int kMaxEntryChars = MenuModel::kMaxEntryChars;

    // owner receives the picks; a sub-menu's owner is its parent menu.
    explicit CBtnMenu(QWidget* owner, quint16 menuId = kTopLevelId, CBtnMenu* parentMenu = nullptr);
    ~CBtnMenu() override;

    void setPictures(const QImage& normal, const QImage& over);
    bool loadPictures(const QString& normalPath, const QString& overPath);
    void setRowHeight(int height) { rowHeight_ = qMax(1, height); }
    void setVisibleRows(int rows) { visibleRows_ = qMax(1, rows); }
    void setLabelHeight(int height) { labelHeight_ = height; }
    // Label alignment code (as the buttons') and its left margin.
    void setLabelPlacement(int alignment, int leftMargin);

    int addEntry(const QString& text, quint32 id, bool enabled = true);
    void addSubEntry(int index, const QString& text, quint32 id, bool enabled = true);
    const std::vector<BMPMENUINFO>& entries() const { return model_.items; }
    void setEntrySpokenName(int index, const QString& text);

    // Shows the menu with its top-left corner at a screen point, moved inside the screen's
    // available area when it would leave it.
    void popup(const QPoint& anchor);
    // Shows the menu beside or below an anchor rectangle (screen coordinates), flipped to
    // its other side and then shifted when it would leave the screen's available area.
    void popup(const QRect& anchor, MenuSide side);

    int rowHeight() const { return rowHeight_; }
    int shownRows() const;
    int firstVisible() const { return first_; }
    quint16 menuId() const { return menuId_; }
    CBtnMenu* openSubMenu() const { return child_; }
    CBitmapListBtn* row(int visibleIndex) const;
    // The menu's full height: shown rows plus the arrow buttons of a scrolling menu.
    int menuHeight() const;
    const QImage& fittedNormal() const { return fittedNormal_; }

    // Opens the sub-menu of an entry (what resting on its row does); closes any other.
    void openSubMenuFor(int entryIndex);
    void closeSubMenu();
    void scrollBy(int rows);
    void scrollTo(int first);
    CSkinScrollBar* scrollBar() const { return bar_; }
    // Checks whether the pointer left both the open sub-menu and its row; closes it then.
    void checkSubMenuPointer();

    // The keyboard (the menu never takes the focus: its owner hands it the keys). Up and Down
    // move the highlighted entry, Home and End to the first and last; Right, Enter or Space on
    // an entry with a sub-menu open it and send the keys there; Enter or Space pick; Left and
    // Escape close an open sub-menu. False for a key it does not take (Escape or Left with no
    // sub-menu open), which the owner may use to close the menu.
    bool keyPress(int key);
    // The entry the keys highlight, -1 before the first key.
    int keyEntry() const { return keyEntry_; }

protected:
    qint64 onMessage(quint32 msg, quint64 wParam, qint64 lParam) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void paintEvent(QPaintEvent*) override;

private:
    static constexpr quint32 MsgSubMenuPick = 0x0400 + 0x77;   // from a sub-menu to its parent
    static constexpr int kArrowUpId = 0x7FF0;
    static constexpr int kArrowDownId = 0x7FF1;

    void build();
    void refreshRows();
    void pick(int entryIndex);
    void moveKeyEntry(int delta);
    void setKeyEntry(int entryIndex);
    void showKeyEntry();
    void enterSubMenu();
    bool scrolls() const { return int(model_.items.size()) > visibleRows_; }
    int arrowHeight() const { return scrolls() ? rowHeight_ : 0; }

    QPointer<QWidget> owner_;
    CBtnMenu* parentMenu_;
    quint16 menuId_;
    MenuModel model_;
    int first_ = 0;
    int visibleRows_ = 19;
    int rowHeight_ = 24;
    int labelHeight_ = 18;
    int labelAlignment_ = 0;
    int labelMargin_ = 5;
    int childEntry_ = -1;
    int keyEntry_ = -1;
    bool keysInChild_ = false;
    QImage normal_, over_, fittedNormal_, fittedOver_;
    QList<CBitmapListBtn*> rows_;
    CBitmapBtn* arrowUp_ = nullptr;
    CBitmapBtn* arrowDown_ = nullptr;
    CSkinScrollBar* bar_ = nullptr;
    QPointer<CBtnMenu> child_;
};

}  // namespace quillet::skin

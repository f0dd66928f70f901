#pragma once
// The eight bullet columns that the pattern editor and the pattern selection share: per
// bullet an interval, a horizontal and a vertical edit, each with an up and a down button,
// and the bullet count button with its menu.
#include <QImage>
#include <QObject>
#include <QPointer>
#include <array>

#include "recoil/PatternEvents.h"
#include "recoil/PatternInput.h"
#include "recoil/PatternRecord.h"
#include "skin/controls/CBtnMenu.h"

namespace quillet::window {
class MessageWindow;
}
namespace quillet::skin {
class CClrEdit;
class CPngListBtn;
}  // namespace quillet::skin

namespace quillet::recoil {

// Skin keys of the first column's controls within one section.
struct BulletColumnKeys {
    const char* section;
    int verticalUp, verticalDown, horizontalDown, horizontalUp, intervalUp, intervalDown;
    int intervalEdit, verticalEdit, horizontalEdit;
    int countButton;
    int span;   // column i is shifted right by i * (span / count)
};

class BulletColumns : public QObject {
    Q_OBJECT
public:
    static constexpr int kIdBase = 1000;      // column buttons: kIdBase + column * 8 + step
    static constexpr int kCountButtonId = 990;
    static constexpr int kHoldTimer = 2;
    static constexpr int kHoldRepeatMs = 100;

    BulletColumns(window::MessageWindow* dialog, const BulletColumnKeys& keys, const QImage& background);
    ~BulletColumns() override;

    // Brought into 1..8; shows the first columns and places them.
    void setCount(int count);
    int count() const { return count_; }
    int spacing() const { return keys_.span / count_; }

    void setSteps(const std::array<BulletStep, kMaxBullets>& steps);
    std::array<BulletStep, kMaxBullets> steps() const;

    skin::CClrEdit* edit(int column, BulletField field) const;
    // step: 0 vertical up, 1 vertical down, 2 horizontal down, 3 horizontal up, 4 interval up, 5 interval down.
    skin::CPngListBtn* stepButton(int column, int step) const;
    skin::CPngListBtn* countButton() const { return count_button_; }
    skin::CBtnMenu* countMenu() const { return menu_; }

    // A click of a column or count button; true when it was one of ours.
    bool handleCommand(int id);
    // Hold-repeat of a step button (the dialog's timer kHoldTimer drives it).
    bool handleHold(quint32 msg, int id);
    void holdTick();
    // Bullet count menu pick; true when it was one of ours. countChanged follows.
    bool handleMenuPick(quint32 pickedId);
    void closeMenu();
    // Checks the text of a column edit (after a key went up or down in it).
    void checkTypedInput(QObject* edit);
    bool isColumnEdit(QObject* o) const;

signals:
    void countChanged(int count);

private:
    void place();
    void openMenu();
    void step(int column, int step);

    window::MessageWindow* dialog_;
    BulletColumnKeys keys_;
    int count_ = 1;
    int held_ = -1;
    std::array<std::array<skin::CPngListBtn*, 6>, kMaxBullets> buttons_{};
    std::array<std::array<skin::CClrEdit*, 3>, kMaxBullets> edits_{};
    std::array<QRect, 6> buttonPlaces_;
    std::array<QRect, 3> editPlaces_;
    skin::CPngListBtn* count_button_ = nullptr;
    QPointer<skin::CBtnMenu> menu_;
};

}  // namespace quillet::recoil

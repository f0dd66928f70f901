#include "recoil/windows/BulletColumns.h"

#include <QRegularExpressionValidator>

#include "platform/window/messages/MessageWindow.h"
#include "platform/window/messages/Messages.h"
#include "skin/controls/CBtnMenu.h"
#include "skin/controls/CClrEdit.h"
#include "skin/controls/CPngListBtn.h"
#include "skin/controls/SkinButtonFactory.h"
#include "skin/picture/SkinDraw.h"
#include "skin/values/SkinFile.h"
#include "skin/values/SkinRect.h"

namespace quillet::recoil {

using namespace quillet::skin;
using namespace quillet::window;

namespace {
constexpr int kStepsPerColumn = 8;
constexpr BulletField kEditFields[3] = {BulletField::Interval, BulletField::Vertical, BulletField::Horizontal};
// Per step button: the field it changes and by how much.
constexpr struct {
    BulletField field;
    int delta;
} kSteps[6] = {{BulletField::Vertical, 1},   {BulletField::Vertical, -1}, {BulletField::Horizontal, -1},
               {BulletField::Horizontal, 1}, {BulletField::Interval, 1},  {BulletField::Interval, -1}};

int FieldSlot(BulletField f)
{
    return f == BulletField::Interval ? 0 : f == BulletField::Vertical ? 1 : 2;
}
}  // namespace

BulletColumns::BulletColumns(MessageWindow* dialog, const BulletColumnKeys& keys, const QImage& background)
    : QObject(dialog), dialog_(dialog), keys_(keys)
{
    const int buttonKeys[6] = {keys.verticalUp, keys.verticalDown, keys.horizontalDown,
                               keys.horizontalUp, keys.intervalUp, keys.intervalDown};
    const int editKeys[3] = {keys.intervalEdit, keys.verticalEdit, keys.horizontalEdit};
    const char* initial[3] = {"100", "0", "0"};
    for (int c = 0; c < kMaxBullets; ++c) {
        for (int s = 0; s < 6; ++s) {
            auto* b = new CPngListBtn(dialog);
            b->setControlId(kIdBase + c * kStepsPerColumn + s);
            CreateSkinButton(b, dialog, keys.section, std::to_string(buttonKeys[s]), background);
            b->setHoldRepeat(true);
            buttons_[size_t(c)][size_t(s)] = b;
            if (c == 0) buttonPlaces_[size_t(s)] = b->geometry();
        }
        for (int e = 0; e < 3; ++e) {
            auto* edit = new CClrEdit(dialog);
            const QRect place = ToQRect(ParseSkinRect(ReadSkinValue(keys.section, std::to_string(editKeys[e]))));
            if (c == 0) editPlaces_[size_t(e)] = place;
            edit->setGeometry(place);
            edit->setSkinFont(ToQString(SkinFontFace()), 19);
            edit->setAlignment(Qt::AlignCenter);
            if (e == 0)
                edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
            else
                edit->setSignedNumberFilter(true);
            edit->setText(QString::fromLatin1(initial[e]));
            // Spoken with its bullet: the column's captions are drawn once, at its left.
            const std::string spoken = std::string(keys.section) + "_" + std::to_string(editKeys[e]);
            edit->setAccessibleName(ToQString(ReadSkinValue("ACCESS_NAME", spoken)).arg(c + 1));
            edits_[size_t(c)][size_t(e)] = edit;
        }
    }
    count_button_ = new CPngListBtn(dialog);
    count_button_->setControlId(kCountButtonId);
    CreateSkinButton(count_button_, dialog, keys.section, std::to_string(keys.countButton), background);
    place();
}

BulletColumns::~BulletColumns()
{
    closeMenu();
}

void BulletColumns::setCount(int count)
{
    count_ = ClampBulletCount(count);
    count_button_->setLabel(QString::number(count_));
    place();
    dialog_->update();
}

void BulletColumns::place()
{
    const int shift = spacing();
    for (int c = 0; c < kMaxBullets; ++c) {
        const bool shown = c < count_;
        for (int s = 0; s < 6; ++s) {
            CPngListBtn* b = buttons_[size_t(c)][size_t(s)];
            b->move(buttonPlaces_[size_t(s)].topLeft() + QPoint(c * shift, 0));
            b->setVisible(shown);
        }
        for (int e = 0; e < 3; ++e) {
            CClrEdit* edit = edits_[size_t(c)][size_t(e)];
            edit->move(editPlaces_[size_t(e)].topLeft() + QPoint(c * shift, 0));
            edit->setVisible(shown);
        }
    }
}

void BulletColumns::setSteps(const std::array<BulletStep, kMaxBullets>& steps)
{
    for (int c = 0; c < kMaxBullets; ++c) {
        const BulletStep& s = steps[size_t(c)];
        edit(c, BulletField::Interval)->setText(QString::number(s.interval));
        edit(c, BulletField::Horizontal)->setText(QString::number(s.horizontal));
        edit(c, BulletField::Vertical)->setText(QString::number(s.vertical));
    }
}

std::array<BulletStep, kMaxBullets> BulletColumns::steps() const
{
    std::array<BulletStep, kMaxBullets> out{};
    for (int c = 0; c < kMaxBullets; ++c) {
        auto value = [&](BulletField f) { return LeadingNumber(edit(c, f)->text().toStdString()); };
        out[size_t(c)] = {value(BulletField::Interval), value(BulletField::Horizontal), value(BulletField::Vertical)};
    }
    return out;
}

CClrEdit* BulletColumns::edit(int column, BulletField field) const
{
    return edits_[size_t(column)][size_t(FieldSlot(field))];
}

CPngListBtn* BulletColumns::stepButton(int column, int step) const
{
    return buttons_[size_t(column)][size_t(step)];
}

void BulletColumns::step(int column, int s)
{
    if (column < 0 || column >= kMaxBullets || s < 0 || s >= 6) return;
    CClrEdit* e = edit(column, kSteps[s].field);
    e->setText(QString::fromStdString(StepFieldText(kSteps[s].field, e->text().toStdString(), kSteps[s].delta)));
}

bool BulletColumns::handleCommand(int id)
{
    if (id == kCountButtonId) {
        if (menu_) closeMenu();
        else openMenu();
        return true;
    }
    const int offset = id - kIdBase;
    if (offset < 0 || offset >= kMaxBullets * kStepsPerColumn) return false;
    step(offset / kStepsPerColumn, offset % kStepsPerColumn);
    return true;
}

bool BulletColumns::handleHold(quint32 msg, int id)
{
    const int offset = id - kIdBase;
    if (offset < 0 || offset >= kMaxBullets * kStepsPerColumn) return false;
    if (msg == MsgButtonHoldStart) {
        held_ = id;
        dialog_->setTimer(kHoldTimer, kHoldRepeatMs);
    } else {
        held_ = -1;
        dialog_->killTimer(kHoldTimer);
    }
    return true;
}

void BulletColumns::holdTick()
{
    if (held_ >= 0) handleCommand(held_);
}

void BulletColumns::openMenu()
{
    closeMenu();
    auto* menu = new CBtnMenu(dialog_);
    menu->loadPictures(SkinFilePath("Skins/Menu/PressureGun_menu_normal.jpg"),
                       SkinFilePath("Skins/Menu/PressureGun_menu_over.jpg"));
    menu->setRowHeight(24);
    menu->setLabelPlacement(0, 5);
    for (int i = 1; i <= kMaxBullets; ++i) menu->addEntry(QStringLiteral(" %1").arg(i), quint32(i));
    menu_ = menu;
    menu->popup(skin::GlobalRect(count_button_), skin::MenuSide::Below);
}

void BulletColumns::closeMenu()
{
    if (menu_) delete menu_.data();
    menu_ = nullptr;
}

bool BulletColumns::handleMenuPick(quint32 pickedId)
{
    if (!menu_) return false;
    closeMenu();
    if (pickedId < 1 || pickedId > quint32(kMaxBullets)) return true;
    setCount(int(pickedId));
    emit countChanged(count_);
    return true;
}

bool BulletColumns::isColumnEdit(QObject* o) const
{
    for (const auto& column : edits_)
        for (CClrEdit* e : column)
            if (e == o) return true;
    return false;
}

void BulletColumns::checkTypedInput(QObject* o)
{
    for (int c = 0; c < kMaxBullets; ++c) {
        for (BulletField f : kEditFields) {
            CClrEdit* e = edit(c, f);
            if (e != o) continue;
            const std::string text = e->text().toStdString();
            const std::string checked = CheckFieldText(f, text);
            if (checked != text) e->setText(QString::fromStdString(checked));
            return;
        }
    }
}

}  // namespace quillet::recoil

#include "configurator/LightingPage.h"

#include <QApplication>
#include <QPainter>

#include <string>
#include <utility>

#include "configurator/ConfigMainDialog.h"
#include "configurator/LightingColours.h"
#include "configurator/SwitchPair.h"
#include "configurator/PageTexts.h"
#include "configurator/ReadingOrder.h"
#include "configurator/rules/LightingRules.h"
#include "platform/window/ipc/WindowMessages.h"
#include "platform/window/messages/Messages.h"
#include "skin/controls/CBtnMenu.h"
#include "skin/controls/CClrEdit.h"
#include "skin/controls/CPngHSliderBar.h"
#include "skin/controls/CPngListBtn.h"
#include "skin/controls/MenuPick.h"
#include "skin/controls/SkinButtonFactory.h"
#include "skin/picture/ColourPick.h"
#include "skin/picture/SkinDraw.h"
#include "skin/values/SkinFile.h"

namespace quillet::configurator {

using namespace quillet::skin;
using namespace quillet::window;

namespace {

constexpr int kMenuRowHeight = 33;
constexpr int kMenuRows = 16;
constexpr int kLastMenuId = 79;
constexpr QColor kShown{0xFF, 0xFF, 0xFF};
// Readable (above 4.5:1) on the dark page, and still plainly not the chosen one.
constexpr QColor kOther{0x99, 0x99, 0x99};

// Skin keys of the page's buttons, in the order of buttons_.
constexpr const char* kButtonKeys[] = {"6 ", "7", "8", "9", "10"};
constexpr int kButtonIds[] = {LightingPage::IdEffect, LightingPage::IdCycleOn, LightingPage::IdCycleOff,
                              LightingPage::IdReset, LightingPage::IdBackground};

QString EffectText(int effect) { return ToQString(FunctionText(uint32_t(kFirstEffectId + effect))); }

// The brightness only means something for the effects that have one colour or a cycle.
bool HasBrightness(int effect) { return effect == 0 || effect == 5 || effect == 6; }

QString LiftText(int position)
{
    return position == 0 ? QStringLiteral("OFF") : QString::asprintf("%0.1fmm", 0.5 * position);
}

}  // namespace

LightingPage::LightingPage(ConfigMainDialog& dialog)
    : WindowArea(dialog), colours_(std::make_unique<LightingColours>(dialog))
{
}

LightingPage::~LightingPage() = default;

bool LightingPage::visible() const { return dialog_.page() == ids::kLightingPage; }

CPngListBtn* LightingPage::button(int controlId) const
{
    for (auto* b : buttons_)
        if (b && b->controlId() == controlId) return b;
    return nullptr;
}

void LightingPage::layout(bool first)
{
    const QImage& background = dialog_.pageBackground();
    if (first) {
        brightness_ = new CPngHSliderBar;
        speed_ = new CPngHSliderBar;
        lift_ = new CPngHSliderBar;
    }
    CreateSkinSlider(&dialog_, brightness_, ids::kSliderBrightness, "LIGHT", "1", 0, 5, true, background);
    CreateSkinSlider(&dialog_, speed_, ids::kSliderSpeed, "LIGHT", "2", 1, 5, true, background);
    CreateSkinSlider(&dialog_, lift_, ids::kSliderLiftOff, "LIGHT", "12", 0, 3, true, background);
    lift_->setShowValueBubble(false);   // its labels say it
    brightness_->setAccessibleName(SkinRectText("LIGHT_TEXT", "2"));
    speed_->setAccessibleName(SkinRectText("LIGHT_TEXT", "3"));
    lift_->setAccessibleName(SkinRectText("LIGHT_TEXT", "6"));
    // Heard as the height in mm its labels show (OFF is 0).
    lift_->setSpokenValue([](int position) { return 0.5 * position; }, 0.5);
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        if (first) {
            buttons_[i] = new CPngListBtn(&dialog_);
            buttons_[i]->setControlId(kButtonIds[i]);
            buttons_[i]->hide();
        }
        const QString label = buttons_[i]->label();
        CreateSkinButton(buttons_[i], &dialog_, "LIGHT", kButtonKeys[i], background);
        // The effect button's label is the effect, not the skin's text.
        if (!first && kButtonIds[i] == IdEffect) buttons_[i]->setLabel(label);
        if (kButtonIds[i] == IdCycleOn || kButtonIds[i] == IdCycleOff)
            buttons_[i]->setSpokenRole(CPngListBtn::Spoken::Switch);
    }
    // One switch, one name: the pair's labels say what a press does ("One colour" while cycling).
    for (int id : {IdCycleOn, IdCycleOff}) button(id)->setSpokenLabel(button(IdCycleOn)->label());
    for (int k = 0; k < 4; ++k)
        liftLabels_[std::size_t(k)] = ToQRect(ParseSkinRect(ReadSkinValue("Light", std::to_string(59 + k))));
    liftRow_ = ToQRect(ParseSkinRect(ReadSkinValue("Light", "63")));
    colours_->layout(first);
    // The page is two columns: Tab reads the left one, then the right one.
    for (QWidget* w : colours_->controls()) ReadInColumns(w);
    for (QWidget* w : {static_cast<QWidget*>(brightness_), static_cast<QWidget*>(speed_), static_cast<QWidget*>(lift_)})
        ReadInColumns(w);
    for (auto* b : buttons_) ReadInColumns(b);
    if (first) show(false);
}

void LightingPage::show(bool visible)
{
    shown_ = visible;
    for (auto* s : {brightness_, speed_, lift_}) s->setVisible(visible);
    for (int id : {int(IdEffect), int(IdReset), int(IdBackground)}) button(id)->setVisible(visible);
    colours_->setVisible(visible);
    refreshControls();
}

void LightingPage::refresh()
{
    // The edits are about to show the profile's colours: what was typed goes in first (or
    // is dropped when the profile is another one by now).
    takePendingEdits();
    const ProfileSettings& p = dialog_.currentProfile();
    button(IdEffect)->setLabel(EffectText(p.lightType));
    button(IdEffect)->setTooltipText(EffectText(p.lightType));
    brightness_->setPosition(p.brightness);
    speed_->setPosition(p.lightSpeed);
    lift_->setPosition(p.liftHeight);
    colours_->refresh(shown_);
    refreshControls();
}

void LightingPage::refreshControls()
{
    const ProfileSettings& p = dialog_.currentProfile();
    const bool cyclable = shown_ && colours_->mode() == ColourMode::Cyclable;
    ShowSwitchPair(button(IdCycleOn), button(IdCycleOff), p.cycleEnabled == 1, cyclable);
    button(IdEffect)->setEnabled(p.lightOn == 1);
    speed_->setEnabled(p.lightOn == 1);
    // With the light off the slider is the only way to switch it on again.
    brightness_->setEnabled(p.lightOn != 1 || HasBrightness(p.lightType));
    colours_->setVisible(shown_);
}

bool LightingPage::handleMessage(quint32 msg, quint64 wParam, qint64 lParam, qint64& result)
{
    if (msg == MsgSliderChanged) {
        const int value = int(wParam);
        ProfileSettings& p = dialog_.currentProfile();
        switch (lParam) {
        case ids::kSliderBrightness: setBrightness(value); return true;
        case ids::kSliderSpeed:
            p.lightSpeed = value;
            speed_->setPosition(value);
            return true;
        case ids::kSliderLiftOff:
            p.liftHeight = value;
            lift_->setPosition(value);
            if (visible()) dialog_.invalidate(liftRow_);
            return true;
        default: return false;
        }
    }
    if (msg == MsgMenuPick) {
        const int id = MenuPick::Of(wParam, lParam).id;
        if (id < kFirstEffectId || id > kLastMenuId) return false;
        pickEffect(id);
        result = 0;
        return true;
    }
    return false;
}

bool LightingPage::handleCommand(int controlId, QWidget*)
{
    switch (controlId) {
    case IdEffect: openEffectMenu(); return true;
    case IdCycleOn: setCycling(1); return true;
    case IdCycleOff: setCycling(0); return true;
    case IdReset: resetProfile(); return true;
    case IdBackground: chooseBackground(); return true;
    default: return colours_->presetClicked(controlId);
    }
}

void LightingPage::openEffectMenu()
{
    // A second click on the button only closes the menu its first click opened.
    if (dialog_.commandClosedMenu()) return;
    CBtnMenu* menu = dialog_.createMenu();
    menu->loadPictures(SkinFilePath("Skins/Menu/Light_menu_normal.jpg"), SkinFilePath("Skins/Menu/Light_menu_over.jpg"));
    menu->setRowHeight(kMenuRowHeight);
    menu->setVisibleRows(kMenuRows);
    for (int effect = 0; effect < kEffectCount; ++effect)
        menu->addEntry(EffectText(effect), quint32(kFirstEffectId + effect));
    const QWidget* anchor = button(IdEffect);
    menu->popup(skin::GlobalRect(anchor), skin::MenuSide::Below);
}

void LightingPage::pickEffect(int id)
{
    // The menu offers 64 to 70; other ids of its range name no effect.
    const int effect = id - kFirstEffectId;
    if (effect >= kEffectCount) return;
    ProfileSettings& p = dialog_.currentProfile();
    p.lightType = effect;
    button(IdEffect)->setLabel(EffectText(effect));
    button(IdEffect)->setTooltipText(EffectText(effect));
    colours_->setMode(ColourModeOf(p));
    colours_->syncEdits();
    refreshControls();
    dialog_.update();
}

void LightingPage::setBrightness(int value)
{
    ProfileSettings& p = dialog_.currentProfile();
    p.lightOn = value > 0 ? 1 : 0;
    p.brightness = value;
    brightness_->setPosition(value);
    colours_->setMode(ColourModeOf(p));
    colours_->syncEdits();
    refreshControls();
    if (visible()) dialog_.update();
}

void LightingPage::setCycling(int on)
{
    dialog_.currentProfile().cycleEnabled = on;
    refreshControls();
}

void LightingPage::resetProfile()
{
    if (!dialog_.warn(19)) return;
    dialog_.stores().ResetCurrentProfile();
    // The reset emptied the name: show the default one at once, as after a load.
    dialog_.RefreshMainWindow();
    dialog_.reloadBackground();
    dialog_.sendToAgent(ipc::MsgResetDevice);
}

void LightingPage::chooseBackground()
{
    const QString path = dialog_.choosePicture();
    // A cancelled dialog keeps the background there is.
    if (path.isEmpty()) return;
    dialog_.stores().store().global.backgroundPath = path.toStdString();
    dialog_.reloadBackground();
}

bool LightingPage::mousePress(QPoint pos)
{
    if (!visible()) return false;
    return colours_->press(pos);
}

bool LightingPage::cursorFor(QPoint pos, QCursor& cursor)
{
    if (!visible() || !colours_->overPalette(pos)) return false;
    cursor = PickerCursor();
    return true;
}

void LightingPage::keyReleased()
{
    // Only typing in the RGB edits sets the colours: a key elsewhere (a profile rename, Enter)
    // must not flatten seven distinct effect colours into the one the edits show.
    QWidget* focus = QApplication::focusWidget();
    for (int i = 0; i < 3; ++i)
        if (focus && focus == colours_->edit(i)) {
            pendingSlot_ = dialog_.currentSlot();
            dialog_.setTimer(ids::kTimerColourEdits, 1000);
            return;
        }
}

bool LightingPage::handleTimer(int id)
{
    if (id != ids::kTimerColourEdits) return false;
    takePendingEdits();
    return true;
}

void LightingPage::takePendingEdits()
{
    if (pendingSlot_ < 0) return;
    dialog_.killTimer(ids::kTimerColourEdits);   // one shot
    const int slot = std::exchange(pendingSlot_, -1);
    // Typed for one profile, never written into another.
    if (slot == dialog_.currentSlot()) colours_->applyEdits();
}

void LightingPage::paint(QPainter& p)
{
    if (!visible()) return;
    colours_->paint(p);
    p.setPen(kShown);
    p.setFont(SkinFont(19));
    for (const char* key : {"1", "2", "3", "4", "6", "8"})
        DrawSkinText(p, "LIGHT_TEXT", key, TextLeft | TextSingleLine | TextNoPrefix);
    // The captions of the RGB fields and the hint to type into them, where the fields are.
    if (colours_->edit(0)->isVisible()) {
        DrawSkinText(p, "LIGHT_TEXT", "7", TextLeft | TextSingleLine | TextNoPrefix);
        for (const char* key : {"9", "10", "11"}) DrawSkinText(p, "LIGHT_TEXT", key, TextCenter | TextSingleLine | TextNoPrefix);
    }
    const int lift = dialog_.currentProfile().liftHeight;
    for (int k = 0; k < 4; ++k) {
        p.setPen(k == lift ? kShown : kOther);
        DrawTextBox(p, liftLabels_[std::size_t(k)], LiftText(k), TextCenter | TextVCenter | TextSingleLine);
    }
}

}  // namespace quillet::configurator

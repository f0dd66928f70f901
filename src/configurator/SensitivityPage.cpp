#include "configurator/SensitivityPage.h"

#include <QPainter>

#include <string>

#include "configurator/ColourNames.h"
#include "configurator/ConfigMainDialog.h"
#include "configurator/PageTexts.h"
#include "configurator/PointerSettings.h"
#include "dialogs/CColorDlg.h"
#include "platform/window/ipc/WindowMessages.h"
#include "platform/window/messages/Messages.h"
#include "profile/DpiTable.h"
#include "skin/controls/CBtnMenu.h"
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

constexpr int kLastStage = kStageCount - 1;
// The settings file keeps current stages 0 to 7; anything else becomes stage 3.
constexpr int kLastStoredStage = 7;
constexpr int kFallbackStage = 3;
constexpr int kMenuRowHeight = 24;
constexpr int kMenuRows = 19;
constexpr QColor kShown{0xFF, 0xFF, 0xFF};
// Readable (above 4.5:1) on the dark page, and still plainly not the chosen one.
constexpr QColor kOther{0x99, 0x99, 0x99};
const QRect kDivider{541, 253, 430, 3};
constexpr unsigned kDividerArgb = 0xFF4D4D4D;

QRect Rect(const char* section, int key)
{
    return ToQRect(ParseSkinRect(ReadSkinValue(section, std::to_string(key))));
}

// The stored current stage may be 7 (the file allows it); the slider has no place for it.
int SliderPlace(int stage) { return qBound(0, stage, kLastStage); }

}  // namespace

SensitivityPage::SensitivityPage(ConfigMainDialog& dialog)
    : WindowArea(dialog), pointer_(std::make_unique<PointerSettings>(dialog))
{
}

SensitivityPage::~SensitivityPage() = default;

bool SensitivityPage::visible() const { return dialog_.page() == ids::kSensitivityPage; }

void SensitivityPage::readRects()
{
    for (int i = 0; i < kStageCount; ++i) {
        labels_[std::size_t(i)] = Rect("SENSITIVITY", 11 + i);
        swatches_[std::size_t(i)] = Rect("SENSITIVITY", 21 + i);
        values_[std::size_t(i)] = Rect("SENSITIVITY", 41 + i);
    }
    for (int i = 0; i < int(pollingLabels_.size()); ++i) pollingLabels_[std::size_t(i)] = Rect("SENSITIVITY", 50 + i);
    labelRow_ = Rect("SENSITIVITY", 18);
    pollingRow_ = Rect("SENSITIVITY", 54);
}

void SensitivityPage::layout(bool first)
{
    readRects();
    const QImage& background = dialog_.pageBackground();
    if (first) {
        stage_ = new CPngHSliderBar;
        polling_ = new CPngHSliderBar;
    }
    CreateSkinSlider(&dialog_, stage_, ids::kSliderDpiStage, "SENSITIVITY", "1", 0, kLastStage, true, background);
    CreateSkinSlider(&dialog_, polling_, ids::kSliderPolling, "SENSITIVITY", "5", 0, kPollingCodeCount - 1, true,
                     background);
    // The polling rates are the labels under the slider; the stage slider's bubble says the
    // stage's DPI, which its labels show only in the row above.
    polling_->setShowValueBubble(false);
    stage_->setValueText([this](int stage) {
        return QString::fromStdString(DpiText(dialog_.currentProfile().dpiValue[std::size_t(SliderPlace(stage))]));
    });
    // A screen reader hears the figures the labels show: the stage's DPI, the rate in Hz.
    stage_->setSpokenValue(
        [this](int stage) { return double(DpiFigure(dialog_.currentProfile().dpiValue[std::size_t(SliderPlace(stage))])); });
    polling_->setSpokenValue([](int code) { return double(PollingFigure(code)); });
    stage_->setAccessibleName(SkinRectText("SENSITIVITY_TEXT", "1"));
    polling_->setAccessibleName(SkinRectText("SENSITIVITY_TEXT", "2"));
    for (int i = 0; i < kStageCount; ++i) {
        if (first) {
            auto* anchor = new CPngListBtn(&dialog_);
            anchor->setControlId(kAnchorFirst + i);
            anchors_.append(anchor);
        }
        CreateSkinButton(anchors_[i], &dialog_, "SENSITIVITY", std::to_string(11 + i), background);
        anchors_[i]->hide();
        // The swatch is painted by the page and clicked through to it; over it lies a bare
        // button that Tab reaches, draws the focus mark and opens the colour picker by key.
        if (first) {
            auto* key = new CPngListBtn(&dialog_);
            key->setControlId(kSwatchFirst + i);
            key->setAttribute(Qt::WA_TransparentForMouseEvents);
            swatchKeys_.append(key);
        }
        swatchKeys_[i]->setGeometry(swatches_[std::size_t(i)]);
        swatchKeys_[i]->setSpokenName(ToQString(ReadSkinValue("ACCESS_NAME", "SENSITIVITY_" + std::to_string(21 + i))));
    }
    pointer_->layout(first);
    if (first) show(false);
}

void SensitivityPage::show(bool visible)
{
    stage_->setVisible(visible);
    polling_->setVisible(visible);
    for (auto* a : anchors_) a->hide();
    showSwatchKeys(visible);
    pointer_->show(visible);
    if (!visible) hovered_ = -1;
}

void SensitivityPage::refresh()
{
    const ProfileSettings& p = dialog_.currentProfile();
    displayedStage_ = p.dpiCurrent;
    displayedPolling_ = p.pollRate;
    stage_->setPosition(SliderPlace(p.dpiCurrent));
    polling_->setPosition(qBound(0, p.pollRate, kPollingCodeCount - 1));
    pointer_->refresh();
    showSwatchKeys(visible());
}

void SensitivityPage::showSwatchKeys(bool shown)
{
    // A stage without resolution ("X") has no colour to edit. The button lies over the bar,
    // so it shows the bar's colour itself.
    const ProfileSettings& p = dialog_.currentProfile();
    for (int i = 0; i < swatchKeys_.size(); ++i) {
        QImage colour(1, 1, QImage::Format_RGB32);
        colour.fill(FromStoredColour(uint32_t(p.dpiColor[std::size_t(i)])));
        swatchKeys_[i]->setFilePicture(colour);
        // Heard with the stage's DPI and colour: "Colour of DPI stage 1", "3000 DPI, red".
        QString colourName = ColourName(FromStoredColour(uint32_t(p.dpiColor[std::size_t(i)])));
        if (!colourName.isEmpty()) colourName[0] = colourName[0].toLower();   // inside a sentence
        swatchKeys_[i]->setAccessibleDescription(
            QStringLiteral("%1 DPI, %2").arg(QString::fromStdString(DpiText(p.dpiValue[std::size_t(i)])), colourName));
        swatchKeys_[i]->setVisible(shown && p.dpiValue[std::size_t(i)] != 0);
    }
}

bool SensitivityPage::handleMessage(quint32 msg, quint64 wParam, qint64 lParam, qint64& result)
{
    if (msg == MsgSliderChanged) {
        const int value = int(wParam);
        switch (lParam) {
        case ids::kSliderDpiStage:
            dialog_.currentProfile().dpiCurrent = value;
            displayedStage_ = value;
            stage_->setPosition(value);
            if (visible()) dialog_.invalidate(labelRow_);
            stageCheck();
            return true;
        case ids::kSliderPolling:
            dialog_.currentProfile().pollRate = value;
            displayedPolling_ = value;
            polling_->setPosition(value);
            if (visible()) dialog_.invalidate(pollingRow_);
            return true;
        default: return pointer_->sliderChanged(int(lParam), value);
        }
    }
    if (msg == MsgMenuPick) {
        const int code = MenuPick::Of(wParam, lParam).id;
        if (code >= kDpiCodeCount) return false;
        setStageValue(code);
        result = 0;
        return true;
    }
    if (msg == ipc::MsgShowDpiStage) {
        MsgShowDpiStage(int(wParam), int(lParam));
        result = 0;
        return true;
    }
    return false;
}

int SensitivityPage::RecordDpiStage(WorkingStores& image, int slot, int stage)
{
    // A report outside the stored range is taken as the fallback stage rather than stored.
    if (stage < 0 || stage > kLastStoredStage) stage = kFallbackStage;
    if (slot < 0 || slot >= kProfileSlots) return -1;
    image.store().profiles[std::size_t(slot)].dpiCurrent = stage;
    return stage;
}

void SensitivityPage::MsgShowDpiStage(int slot, int stage)
{
    stage = RecordDpiStage(dialog_.stores(), slot, stage);
    if (stage < 0) return;
    // The page shows the current profile: a report of another one (the mouse's active
    // profile while the user looks at a different one) leaves it alone, or the next value
    // pick would edit a stage the user did not click.
    if (slot != dialog_.currentSlot()) return;
    stage_->setPosition(SliderPlace(stage));
    displayedStage_ = stage;
    if (visible()) dialog_.invalidate(labelRow_);
    stageCheck();
}

void SensitivityPage::stageCheck()
{
    ProfileSettings& p = dialog_.currentProfile();
    if (p.dpiCurrent < 0 || p.dpiCurrent > kLastStoredStage) p.dpiCurrent = kFallbackStage;
    for (auto* a : anchors_) a->hide();
    if (visible()) dialog_.invalidate(swatchArea().adjusted(-2, -2, 2, 2));
}

QRect SensitivityPage::swatchArea() const
{
    QRect area;
    for (const QRect& r : swatches_) area = area.united(r);
    return area;
}

bool SensitivityPage::handleCommand(int controlId, QWidget*)
{
    // Enter on the stage slider: the value menu of the current stage, as a click on its figure.
    if (controlId == ids::kSliderDpiStage) {
        if (displayedStage_ >= 0 && displayedStage_ < kStageCount) openValueMenu(displayedStage_);
        return true;
    }
    const int stage = controlId - kAnchorFirst;
    if (stage >= 0 && stage < kStageCount) {
        openValueMenu(stage);
        return true;
    }
    if (const int swatch = controlId - kSwatchFirst; swatch >= 0 && swatch < kStageCount) {
        if (dialog_.currentProfile().dpiValue[std::size_t(swatch)] != 0) pickStageColour(swatch);
        return true;
    }
    return pointer_->command(controlId);
}

void SensitivityPage::openValueMenu(int stage)
{
    CBtnMenu* menu = dialog_.createMenu();
    menu->loadPictures(SkinFilePath("Skins/Menu/DPI_menu_normal.jpg"), SkinFilePath("Skins/Menu/DPI_menu_over.jpg"));
    menu->setRowHeight(kMenuRowHeight);
    menu->setVisibleRows(kMenuRows);
    // Code 8 has no figure, so it is not offered; a stage holding it keeps it until a pick.
    for (int code = 0; code < kDpiCodeCount; ++code) {
        const int entry = menu->addEntry(QString::fromStdString(DpiText(code)), quint32(code));
        // "X" is a stage that is off: heard as words.
        if (code == 0) menu->setEntrySpokenName(entry, ToQString(ReadSkinValue("ACCESS_NAME", "SENSITIVITY_X")));
    }
    menu->setAccessibleName(stage_->accessibleName());
    const QWidget* anchor = anchors_.value(stage);
    menu->popup(skin::GlobalRect(anchor), skin::MenuSide::Below);
}

void SensitivityPage::setStageValue(int code)
{
    ProfileSettings& p = dialog_.currentProfile();
    // The menu edits the current stage, whose label was the one clicked.
    const int stage = p.dpiCurrent;
    if (stage < 0 || stage >= kStageCount) return;
    p.dpiValue[std::size_t(stage)] = code;
    showSwatchKeys(visible());
    dialog_.invalidate(labels_[std::size_t(stage)]);
    dialog_.invalidate(values_[std::size_t(stage)]);
}

void SensitivityPage::pickStageColour(int stage)
{
    ProfileSettings& p = dialog_.currentProfile();
    const int code = p.dpiValue[std::size_t(stage)];
    const int figure = DpiFigure(code);
    const QString caption = figure > 0 ? QStringLiteral("%1 DPI: ").arg(figure)
                                       : QString::fromStdString(DpiText(code)) + QStringLiteral(": ");
    uint32_t colour = uint32_t(p.dpiColor[std::size_t(stage)]);
    const bool picked = dialogs::CColorDlg::PickStageColour(&dialog_, caption, colour);
    // The pointer moved on while the picker was open: the next move finds the hovered stage.
    hovered_ = -1;
    dialog_.invalidate(swatchArea().adjusted(-2, -2, 2, 2));
    if (picked) p.dpiColor[std::size_t(stage)] = int32_t(colour);
    showSwatchKeys(visible());
}

bool SensitivityPage::mousePress(QPoint pos)
{
    if (!visible()) return false;
    const ProfileSettings& p = dialog_.currentProfile();
    for (int i = 0; i < kStageCount; ++i) {
        if (swatches_[std::size_t(i)].contains(pos)) {
            // A stage without resolution ("X") has no colour to edit.
            if (p.dpiValue[std::size_t(i)] != 0) pickStageColour(i);
            return true;
        }
        if (labels_[std::size_t(i)].contains(pos)) {
            if (i == displayedStage_)
                MessageWindow::Send(&dialog_, MsgCommand, MakeParam(quint16(kAnchorFirst + i), NotifyClicked),
                     MessageWindow::Handle(anchors_.value(i)));
            return true;
        }
    }
    return false;
}

bool SensitivityPage::mouseMove(QPoint pos)
{
    if (!visible()) return false;
    const ProfileSettings& p = dialog_.currentProfile();
    int hovered = -1;
    for (int i = 0; i < kStageCount && hovered < 0; ++i)
        if (p.dpiValue[std::size_t(i)] != 0 && swatches_[std::size_t(i)].contains(pos)) hovered = i;
    if (hovered == hovered_) return false;
    for (int stage : {hovered_, hovered})
        if (stage >= 0) dialog_.invalidate(swatches_[std::size_t(stage)].adjusted(-2, -2, 2, 2));
    hovered_ = hovered;
    return true;
}

void SensitivityPage::paint(QPainter& p)
{
    if (!visible()) return;
    const ProfileSettings& profile = dialog_.currentProfile();
    p.fillRect(kDivider, QColor::fromRgba(kDividerArgb));
    p.setPen(kShown);
    for (int key = 1; key <= 8; ++key) {
        p.setFont(SkinFont(key == 1 ? 26 : 19));
        DrawSkinText(p, "SENSITIVITY_TEXT", std::to_string(key), TextLeft | TextSingleLine | TextNoPrefix);
    }
    p.setFont(SkinFont(19));
    const unsigned centred = TextCenter | TextVCenter | TextSingleLine | TextNoPrefix;
    for (int i = 0; i < kStageCount; ++i) {
        const QString text = QString::fromStdString(DpiText(profile.dpiValue[std::size_t(i)]));
        p.setPen(kShown);
        DrawTextBox(p, values_[std::size_t(i)], text, centred);
        p.setPen(i == displayedStage_ ? kShown : kOther);
        DrawTextBox(p, labels_[std::size_t(i)], text, centred);
    }
    for (int k = 0; k < int(pollingLabels_.size()); ++k) {
        p.setPen(k == displayedPolling_ ? kShown : kOther);
        DrawTextBox(p, pollingLabels_[std::size_t(k)], QString::fromStdString(PollingText(k)), centred);
    }
    for (int i = 0; i < kStageCount; ++i)
        p.fillRect(swatches_[std::size_t(i)], FromStoredColour(uint32_t(profile.dpiColor[std::size_t(i)])));
    if (hovered_ >= 0 && profile.dpiValue[std::size_t(hovered_)] != 0) {
        p.setPen(QPen(kShown, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(swatches_[std::size_t(hovered_)].adjusted(-1, -1, 0, 0)), 1, 1);
    }
}

}  // namespace quillet::configurator

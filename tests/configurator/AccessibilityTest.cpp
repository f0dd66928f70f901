// What accessibility tools (and so screen readers) see of the main window, in both languages.
#include "DialogFixture.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QSet>

#include <algorithm>

#include "configurator/ColourNames.h"
#include "configurator/ControlIds.h"
#include "configurator/LightingColours.h"
#include "configurator/LightingPage.h"
#include "configurator/MainWindowLayout.h"
#include "configurator/SensitivityPage.h"
#include "configurator/rules/LightingRules.h"
#include "profile/DpiTable.h"
#include "profile/ProfileStore.h"
#include "skin/controls/CColorBtn2.h"
#include "skin/controls/CPngHSliderBar.h"
#include "skin/controls/CPngListBtn.h"
#include "skin/picture/SkinDraw.h"
#include "skin/values/SkinFile.h"

using namespace quillet;
using namespace quillet::configurator;

namespace {

class AccessibilityTest : public DialogFixture {
protected:
    void OpenIn(int language)
    {
        StoreImage image;
        LoadStore(settings(), image);
        image.global.language = language;
        ASSERT_TRUE(SaveStore(settings(), image));
        Open();
    }
    // The shown controls a user can work, as accessibility tools list them.
    std::vector<QAccessibleInterface*> ShownControls()
    {
        static const QAccessible::Role kControls[] = {
            QAccessible::Button,   QAccessible::CheckBox, QAccessible::RadioButton, QAccessible::Slider,
            QAccessible::List,     QAccessible::EditableText, QAccessible::ComboBox,  QAccessible::PageTab,
            QAccessible::SpinBox,  QAccessible::ScrollBar,
        };
        std::vector<QAccessibleInterface*> out;
        for (QWidget* w : dialog_->findChildren<QWidget*>()) {
            if (!w->isVisible()) continue;
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            if (a && std::find(std::begin(kControls), std::end(kControls), a->role()) != std::end(kControls))
                out.push_back(a);
        }
        return out;
    }
    static QString Spoken(const std::string& key) { return skin::ToQString(skin::ReadSkinValue("ACCESS_NAME", key)); }
};

QString Describe(QAccessibleInterface* a)
{
    const QRect r = a->rect();
    return QStringLiteral("%1 role %2 at %3,%4 %5x%6")
        .arg(a->object()->metaObject()->className())
        .arg(int(a->role()))
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height());
}

}  // namespace

TEST_F(AccessibilityTest, EveryShownControlOfEveryPageHasANameInTheWindowsLanguage)
{
    const struct {
        int language;
        const char* preferences;
        const char* picture;
        const char* red;
    } languages[] = {{1, "Preferences", "Picture of profile 1", "Red"}, {0, "Předvolby", "Obrázek profilu 1", "Červená"}};
    for (const auto& l : languages) {
        SCOPED_TRACE(l.preferences);
        OpenIn(l.language);
        for (int page : {ids::kButtonsPage, ids::kSensitivityPage, ids::kLightingPage}) {
            SCOPED_TRACE(page);
            dialog_->SwitchPage(page);
            const auto controls = ShownControls();
            EXPECT_GT(controls.size(), 30u);
            for (QAccessibleInterface* a : controls)
                EXPECT_FALSE(a->text(QAccessible::Name).trimmed().isEmpty()) << Describe(a).toStdString();
        }
        auto name = [&](QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); };
        EXPECT_EQ(name(dialog_->frameLayout().button(MainWindowLayout::Preferences)), QString::fromUtf8(l.preferences));
        EXPECT_EQ(name(dialog_->control(ids::kProfilePicture)), QString::fromUtf8(l.picture));
        bool red = false;
        for (QWidget* w : dialog_->findChildren<QWidget*>())
            if (QAccessible::queryAccessibleInterface(w)->role() == QAccessible::EditableText)
                red = red || name(w) == QString::fromUtf8(l.red);
        EXPECT_TRUE(red) << "the RGB fields are named by their colour";
        dialog_.reset();
    }
}

TEST_F(AccessibilityTest, SlidersAreSlidersWhoseValueIsTheFigureTheWindowShows)
{
    Open();
    dialog_->SwitchPage(ids::kSensitivityPage);
    skin::CPngHSliderBar* stage = dialog_->sensitivityPage().stageSlider();
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(stage);
    ASSERT_EQ(a->role(), QAccessible::Slider);
    QAccessibleValueInterface* value = a->valueInterface();
    ASSERT_NE(value, nullptr);
    // Screen readers speak the number: the stage slider's is the current stage's DPI.
    const auto& dpi = dialog_->currentProfile().dpiValue;
    auto figure = [&](int s) { return DpiFigure(dpi[std::size_t(s)]); };
    EXPECT_EQ(value->currentValue().toInt(), figure(stage->position()));
    int low = figure(0), high = figure(0);
    for (int s = 0; s < kStageCount; ++s) low = std::min(low, figure(s)), high = std::max(high, figure(s));
    EXPECT_EQ(value->minimumValue().toInt(), low);
    EXPECT_EQ(value->maximumValue().toInt(), high);
    EXPECT_EQ(value->minimumStepSize().toInt(), 1);
    const int next = stage->position() == 1 ? 2 : 1;
    ASSERT_NE(figure(next), figure(stage->position()));
    value->setCurrentValue(figure(next));
    EXPECT_EQ(stage->position(), next) << "set as a move of the thumb: the page answered";
    EXPECT_EQ(dialog_->currentProfile().dpiCurrent, next);
    EXPECT_EQ(value->currentValue().toInt(), figure(next));

    skin::CPngHSliderBar* polling = dialog_->sensitivityPage().pollingSlider();
    QAccessibleValueInterface* rate = QAccessible::queryAccessibleInterface(polling)->valueInterface();
    EXPECT_EQ(rate->currentValue().toInt(), PollingFigure(polling->position()));
    EXPECT_EQ(rate->maximumValue().toInt(), 1000);
    rate->setCurrentValue(250);
    EXPECT_EQ(PollingFigure(dialog_->currentProfile().pollRate), 250);

    dialog_->SwitchPage(ids::kLightingPage);
    for (QWidget* w : dialog_->findChildren<skin::CPngHSliderBar*>()) {
        auto* s = static_cast<skin::CPngHSliderBar*>(w);
        if (s->controlId() != ids::kSliderLiftOff) continue;
        QAccessibleValueInterface* lift = QAccessible::queryAccessibleInterface(s)->valueInterface();
        EXPECT_DOUBLE_EQ(lift->minimumStepSize().toDouble(), 0.5) << "heard in mm, OFF as 0";
        EXPECT_DOUBLE_EQ(lift->maximumValue().toDouble(), 1.5);
        EXPECT_DOUBLE_EQ(lift->currentValue().toDouble(), 0.5 * s->position());
    }
}

TEST_F(AccessibilityTest, TheChosenButtonsSayTheyAreOn)
{
    Open();
    dialog_->SwitchPage(ids::kSensitivityPage);
    auto state = [](QWidget* w) { return QAccessible::queryAccessibleInterface(w)->state(); };
    QWidget* sensitivity = dialog_->frameLayout().button(MainWindowLayout::PageSensitivity);
    QWidget* buttons = dialog_->frameLayout().button(MainWindowLayout::PageButtons);
    // Page tabs are page tabs, the shown one selected; profile pictures are choices.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(sensitivity)->role(), QAccessible::PageTab);
    EXPECT_TRUE(state(sensitivity).selected);
    EXPECT_FALSE(state(buttons).selected);
    QWidget* picture = dialog_->control(ids::kProfilePicture + dialog_->currentSlot());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(picture)->role(), QAccessible::RadioButton);
    EXPECT_TRUE(state(picture).checked);
    EXPECT_TRUE(state(sensitivity).focusable) << "every control takes the focus by Tab";
}

TEST_F(AccessibilityTest, ColoursAreHeardByNameAndTheDpiBarsWithTheirDpi)
{
    OpenIn(1);
    const struct {
        unsigned rgb;
        const char* name;
    } colours[] = {{0x8C0000, "Dark red"}, {0xFF0000, "Red"},    {0xFFFFFF, "White"},  {0x464646, "Dark grey"},
                   {0xFFC8FF, "Light pink"}, {0x00FFFF, "Cyan"}, {0x0014FF, "Blue"},   {0x000000, "Black"},
                   {0xFF8700, "Orange"},    {0x148214, "Dark green"}};
    for (const auto& c : colours) EXPECT_EQ(ColourName(QColor(QRgb(c.rgb))).toStdString(), c.name) << std::hex << c.rgb;
    dialog_->SwitchPage(ids::kLightingPage);
    QStringList presets;
    for (QWidget* w : dialog_->lightingPage().colours().controls()) {
        EXPECT_FALSE(w->accessibleName().startsWith('#')) << w->accessibleName().toStdString();
        if (qobject_cast<skin::CColorBtn2*>(w)) presets << w->accessibleName();
    }
    // Each preset is heard by a name of its own.
    EXPECT_EQ(presets.size(), int(kColourPresets.size()));
    EXPECT_EQ(QSet<QString>(presets.begin(), presets.end()).size(), presets.size()) << presets.join(", ").toStdString();
    dialog_->SwitchPage(ids::kSensitivityPage);
    skin::CPngListBtn* bar = dialog_->sensitivityPage().swatchButton(0);
    const QString dpi = QString::fromStdString(DpiText(dialog_->currentProfile().dpiValue[0]));
    EXPECT_TRUE(bar->accessibleDescription().startsWith(dpi + " DPI, ")) << bar->accessibleDescription().toStdString();
}

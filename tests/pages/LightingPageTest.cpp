#include "PagesFixture.h"

#include <QTest>

#include "configurator/LightingColours.h"
#include "configurator/LightingPage.h"
#include "configurator/MainWindowLayout.h"
#include "configurator/ProfileBar.h"
#include "configurator/rules/LightingRules.h"
#include "dialogs/CWarnDlg.h"
#include "platform/window/messages/Messages.h"
#include "skin/controls/CBitmapListBtn.h"
#include "skin/controls/CBtnMenu.h"
#include "skin/controls/CClrEdit.h"
#include "skin/controls/CColorBtn2.h"
#include "skin/controls/CPngHSliderBar.h"
#include "skin/controls/CPngListBtn.h"
#include "skin/picture/ColourPick.h"
#include "skin/values/SkinFile.h"

using namespace quillet;
using namespace quillet::configurator;
using quillet::window::MessageWindow;

namespace {

class LightingPageTest : public PagesFixture {
protected:
    void SetUp() override
    {
        PagesFixture::SetUp();
        ShowPage(ids::kLightingPage);
    }
    LightingPage& page() { return dlg().lightingPage(); }
    LightingColours& colours() { return page().colours(); }
    void PickEffect(int effect)
    {
        Click(page().button(LightingPage::IdEffect));
        skin::CBtnMenu* menu = dlg().openMenu();
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->entries().size(), 7u);
        Click(menu->row(effect));
        ASSERT_EQ(profile().lightType, effect);
    }
    bool EditsShown() { return colours().edit(0)->isVisible(); }
    bool AllEffectColours(int32_t c)
    {
        for (int32_t v : profile().lightColor)
            if (v != c) return false;
        return true;
    }
};

TEST_F(LightingPageTest, SlidersStoreWhatTheyShow)
{
    struct Case {
        const char* name;
        skin::CPngHSliderBar* slider;
        int32_t ProfileSettings::*field;
        int minimum, maximum;
    };
    const Case cases[] = {
        {"brightness", page().brightnessSlider(), &ProfileSettings::brightness, 0, 5},
        {"speed", page().speedSlider(), &ProfileSettings::lightSpeed, 1, 5},
        {"lift-off", page().liftSlider(), &ProfileSettings::liftHeight, 0, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.slider->minimum(), c.minimum) << c.name;
        EXPECT_EQ(c.slider->maximum(), c.maximum) << c.name;
        for (int v : {c.minimum, c.minimum + 1, c.maximum}) {
            MoveSlider(c.slider, v);
            EXPECT_EQ(profile().*c.field, v) << c.name;
            EXPECT_EQ(c.slider->position(), v) << c.name;
        }
    }
    MoveSlider(page().liftSlider(), 2);   // 1.0mm in white, the others grey
    for (int k = 0; k < 4; ++k) EXPECT_EQ(Brightest(page().liftLabel(k)) >= 0xF0, k == 2) << k;
}

TEST_F(LightingPageTest, BrightnessZeroSwitchesTheLightOffAndBackOn)
{
    PickEffect(5);
    MoveSlider(page().brightnessSlider(), 0);
    EXPECT_EQ(profile().lightOn, 0);
    EXPECT_FALSE(page().button(LightingPage::IdEffect)->isEnabled());
    EXPECT_FALSE(page().speedSlider()->isEnabled());
    EXPECT_TRUE(page().brightnessSlider()->isEnabled());
    EXPECT_EQ(colours().mode(), ColourMode::OneColour);
    MoveSlider(page().brightnessSlider(), 3);
    EXPECT_EQ(profile().lightOn, 1);
    EXPECT_EQ(profile().lightType, 5);
    EXPECT_TRUE(page().button(LightingPage::IdEffect)->isEnabled());
    EXPECT_TRUE(page().speedSlider()->isEnabled());
}

TEST_F(LightingPageTest, EffectsDecideWhatTheColourAreaTakes)
{
    struct Case {
        int effect;
        int cycling;
        bool edits, cycleOn, cycleOff, brightness, takesColour;
    };
    const Case cases[] = {
        {0, 0, true, true, false, true, true},     {0, 1, false, false, true, true, false},
        {5, 0, true, true, false, true, true},     {6, 0, true, false, false, true, true},
        {6, 1, true, false, false, true, true},    {1, 0, false, false, false, false, false},
        {2, 0, false, false, false, false, false}, {3, 1, false, false, false, false, false},
        {4, 0, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        Open([&](StoreImage& s) { s.profiles[0].cycleEnabled = c.cycling; });
        ShowPage(ids::kLightingPage);
        PickEffect(c.effect);
        const std::string what = std::to_string(c.effect) + "/" + std::to_string(c.cycling);
        EXPECT_EQ(EditsShown(), c.edits) << what;
        EXPECT_EQ(page().button(LightingPage::IdCycleOn)->isVisible(), c.cycleOn) << what;
        EXPECT_EQ(page().button(LightingPage::IdCycleOff)->isVisible(), c.cycleOff) << what;
        EXPECT_EQ(page().brightnessSlider()->isEnabled(), c.brightness) << what;
        EXPECT_EQ(page().button(LightingPage::IdEffect)->label().toStdString(), skin::FunctionText(uint32_t(64 + c.effect)));

        // A preset and a palette press change the colours only where one colour is taken.
        Click(colours().preset(9));   // 0x148214
        EXPECT_EQ(AllEffectColours(0x148214), c.takesColour) << what;
        EXPECT_TRUE(colours().preset(9)->selected());
        const QPoint at = colours().paletteRect().center();
        const uint32_t under = skin::ToStoredColour(Shot().pixelColor(at));
        ClickAt(at);
        EXPECT_EQ(AllEffectColours(int32_t(under)), c.takesColour) << what;

        // The same rule after a profile switch and back (ShowCurrentProfile).
        dlg().profileBar().SelectProfile(1);
        dlg().profileBar().SelectProfile(0);
        EXPECT_EQ(EditsShown(), c.edits) << what << " after a refresh";
    }
}

TEST_F(LightingPageTest, CycleOffMakesPresetsWorkAgain)
{
    Open([](StoreImage& s) { s.profiles[0].cycleEnabled = 1; });
    ShowPage(ids::kLightingPage);
    Click(colours().preset(0));
    EXPECT_TRUE(AllEffectColours(255));
    Click(page().button(LightingPage::IdCycleOff));
    EXPECT_EQ(profile().cycleEnabled, 0);
    EXPECT_TRUE(EditsShown());
    EXPECT_TRUE(page().button(LightingPage::IdCycleOn)->isVisible());
    Click(colours().preset(0));
    EXPECT_TRUE(AllEffectColours(0x00008C));
    Click(page().button(LightingPage::IdCycleOn));
    EXPECT_EQ(profile().cycleEnabled, 1);
    EXPECT_FALSE(EditsShown());
}

TEST_F(LightingPageTest, TypedValuesBecomeTheColourASecondAfterTheLastKey)
{
    const struct {
        const char *red, *green, *blue;
        int32_t colour;
    } cases[] = {{"300", "12", "12", 0x0C0CFF}, {"", "7", "-", 0x000700}, {"1", "2", "3", 0x030201}};
    for (const auto& c : cases) {
        const char* texts[3] = {c.red, c.green, c.blue};
        for (int i = 0; i < 3; ++i) {
            colours().edit(i)->clear();
            colours().edit(i)->setFocus();
            QTest::keyClicks(colours().edit(i), texts[i]);
        }
        QTest::keyClick(colours().edit(2), Qt::Key_End);
        EXPECT_TRUE(dlg().timerActive(ids::kTimerColourEdits));
        EXPECT_FALSE(AllEffectColours(c.colour));
        dlg().fireTimer(ids::kTimerColourEdits);
        EXPECT_FALSE(dlg().timerActive(ids::kTimerColourEdits));
        EXPECT_TRUE(AllEffectColours(c.colour)) << c.red << "," << c.green << "," << c.blue;
        EXPECT_EQ(Shot().pixelColor(colours().previewRect().center()), skin::FromStoredColour(uint32_t(c.colour)));
    }
    EXPECT_EQ(colours().edit(0)->text(), "1");
}

TEST_F(LightingPageTest, TypedValuesAreTakenBeforeApplyAPageOrAProfileSwitch)
{
    const int32_t typed = 0x030201;
    const struct {
        const char* name;
        int control;
    } takers[] = {
        {"apply", ids::kFrame + MainWindowLayout::Apply},
        {"page", ids::kFrame + MainWindowLayout::PageSensitivity},
        {"profile", ids::kProfilePicture + 1},
    };
    for (const auto& t : takers) {
        SCOPED_TRACE(t.name);
        Open([&](StoreImage& s) {
            for (auto& p : s.profiles) p.lightColor = kFactoryLightColors;
        });
        ShowPage(ids::kLightingPage);
        const char* texts[3] = {"1", "2", "3"};
        for (int i = 0; i < 3; ++i) {
            colours().edit(i)->clear();
            colours().edit(i)->setFocus();
            QTest::keyClicks(colours().edit(i), texts[i]);
        }
        ASSERT_TRUE(dlg().timerActive(ids::kTimerColourEdits));
        Click(dlg().control(t.control));   // within the second
        EXPECT_FALSE(dlg().timerActive(ids::kTimerColourEdits));
        for (int32_t v : dlg().stores().store().profiles[0].lightColor) EXPECT_EQ(v, typed);
        EXPECT_EQ(dlg().stores().store().profiles[1].lightColor, kFactoryLightColors);
        if (std::string(t.name) == "apply") {
            EXPECT_EQ(LoadFile().profiles[0].lightColor[0], typed);
            EXPECT_EQ(colours().edit(0)->text(), "1") << "the refresh shows what was applied";
        }
    }
}

TEST_F(LightingPageTest, ATimerStartedForOneProfileNeverWritesIntoAnother)
{
    Open([](StoreImage& s) {
        for (auto& p : s.profiles) p.lightColor = kFactoryLightColors;
    });
    ShowPage(ids::kLightingPage);
    colours().edit(0)->setFocus();
    QTest::keyClicks(colours().edit(0), "9");
    ASSERT_TRUE(dlg().timerActive(ids::kTimerColourEdits));
    // A switch that does not pass the profile bar (as the agent's reload or a test does).
    dlg().stores().SelectProfile(1);
    dlg().RefreshMainWindow();
    dlg().fireTimer(ids::kTimerColourEdits);
    EXPECT_EQ(dlg().stores().store().profiles[1].lightColor, kFactoryLightColors);
}

TEST_F(LightingPageTest, KeysOutsideTheColourEditsLeaveTheEffectColoursAlone)
{
    for (int effect : {1, 2}) {
        Open([effect](StoreImage& s) {
            s.profiles[0].lightType = effect;
            s.profiles[0].lightColor = kFactoryLightColors;
        });
        ShowPage(ids::kLightingPage);
        if (effect == 1) {
            ClickAt(colours().cell(3).center());
            EXPECT_EQ(profile().brightColorId, 3);
        }
        QTest::keyClick(&dlg(), Qt::Key_Shift);
        EXPECT_FALSE(dlg().timerActive(ids::kTimerColourEdits)) << effect;
        EXPECT_EQ(profile().lightColor, kFactoryLightColors) << effect;
    }
}

TEST_F(LightingPageTest, ResetAsksFirstAndRestoresTheFactoryProfile)
{
    Open([](StoreImage& s) {
        s.profiles[0].lightType = 3;
        s.profiles[0].brightness = 2;
        s.global.backgroundPath = "/nonexistent/bg.jpg";
    });
    ShowPage(ids::kLightingPage);
    Answering<dialogs::CWarnDlg>([](dialogs::CWarnDlg& d) { EXPECT_EQ(d.messageNumber(), 19); d.endModal(2); },
                                 [&] { Click(page().button(LightingPage::IdReset)); });
    EXPECT_EQ(profile().lightType, 3);
    Answering<dialogs::CWarnDlg>([](dialogs::CWarnDlg& d) { d.endModal(1); },
                                 [&] { Click(page().button(LightingPage::IdReset)); });
    EXPECT_EQ(profile().lightType, 0);
    EXPECT_EQ(page().brightnessSlider()->position(), 5);
    EXPECT_EQ(dlg().stores().store().global.backgroundPath, "");
    EXPECT_EQ(LoadFile().profiles[0].lightType, 3) << "the file changes with apply only";
}

TEST_F(LightingPageTest, PaletteShowsThePickerCursor)
{
    QTest::mouseMove(&dlg(), colours().paletteRect().center());
    EXPECT_EQ(dlg().cursor().shape(), Qt::BitmapCursor);
    QTest::mouseMove(&dlg(), QPoint(330, 600));
    EXPECT_EQ(dlg().cursor().shape(), Qt::ArrowCursor);
}

}  // namespace

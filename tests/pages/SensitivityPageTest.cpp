#include "PagesFixture.h"

#include <QTest>

#include "configurator/PointerSettings.h"
#include "configurator/ProfileBar.h"
#include "configurator/SensitivityPage.h"
#include "dialogs/CColorDlg.h"
#include "platform/window/ipc/WindowMessages.h"
#include "platform/window/messages/Messages.h"
#include "skin/controls/CBitmapListBtn.h"
#include "skin/controls/CBtnMenu.h"
#include "skin/controls/CPngHSliderBar.h"
#include "skin/controls/CPngListBtn.h"
#include "skin/picture/ColourPick.h"

using namespace quillet;
using namespace quillet::configurator;
using quillet::dialogs::CColorDlg;
using quillet::window::MessageWindow;

namespace {

class SensitivityPageTest : public PagesFixture {
protected:
    void SetUp() override
    {
        PagesFixture::SetUp();
        ShowPage(ids::kSensitivityPage);
    }
    SensitivityPage& page() { return dlg().sensitivityPage(); }
    // White (the shown stage or rate) or dark grey (the others).
    bool White(const QRect& r) { return Brightest(r) >= 0xF0; }
};

TEST_F(SensitivityPageTest, SlidersStoreWhatTheyShow)
{
    struct Case {
        const char* name;
        skin::CPngHSliderBar* slider;
        int32_t ProfileSettings::*field;
        int minimum, maximum;
    };
    PointerSettings& pointer = page().pointer();
    const Case cases[] = {
        {"stage", page().stageSlider(), &ProfileSettings::dpiCurrent, 0, 6},
        {"polling", page().pollingSlider(), &ProfileSettings::pollRate, 0, 3},
        {"pointer", pointer.pointerSlider(), &ProfileSettings::mouseSpeed, 1, 10},
        {"wheel", pointer.wheelSlider(), &ProfileSettings::scrollSpeed, 1, 10},
        {"double-click", pointer.doubleClickSlider(), &ProfileSettings::doubleClickSpeed, 1, 10},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.slider->minimum(), c.minimum) << c.name;
        EXPECT_EQ(c.slider->maximum(), c.maximum) << c.name;
        for (int v : {c.minimum, (c.minimum + c.maximum) / 2 + 1, c.maximum}) {
            MoveSlider(c.slider, v);
            EXPECT_EQ(profile().*c.field, v) << c.name;
            EXPECT_EQ(c.slider->position(), v) << c.name;
        }
        // Beyond either end the value stays in range.
        QTest::mouseClick(c.slider, Qt::LeftButton, {}, QPoint(c.slider->width() - 1, 5));
        Settle();
        EXPECT_EQ(profile().*c.field, c.maximum) << c.name;
        QTest::mouseClick(c.slider, Qt::LeftButton, {}, QPoint(0, 5));
        Settle();
        EXPECT_EQ(profile().*c.field, c.minimum) << c.name;
    }
    EXPECT_EQ(LoadFile().profiles[0].dpiCurrent, 3) << "nothing is written before apply";
}

TEST_F(SensitivityPageTest, TheShownStageAndRateAreWhite)
{
    MoveSlider(page().stageSlider(), 4);
    MoveSlider(page().pollingSlider(), 3);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(White(page().stageLabel(i)), i == 4) << i;
    // Polling labels: 125Hz to 500Hz grey, 1000Hz white (SENSITIVITY 50 to 53).
    EXPECT_EQ(page().displayedPolling(), 3);
    dlg().ApplyProfile();
    EXPECT_EQ(LoadFile().profiles[0].dpiCurrent, 4);
    EXPECT_EQ(LoadFile().profiles[0].pollRate, 3);
}

TEST_F(SensitivityPageTest, OnlyTheCurrentStagesLabelOpensTheValueMenu)
{
    MoveSlider(page().stageSlider(), 2);
    ClickAt(page().stageLabel(5).center());
    EXPECT_EQ(dlg().openMenu(), nullptr);

    ClickAt(page().stageLabel(2).center());
    skin::CBtnMenu* menu = dlg().openMenu();
    ASSERT_NE(menu, nullptr);
    QStringList texts;
    for (const auto& e : menu->entries()) texts << e.text;
    EXPECT_EQ(texts, (QStringList{"X", "600", "1200", "2000", "3000", "4000", "5000", "7000"}));
    Click(menu->row(4));   // 3000
    EXPECT_EQ(profile().dpiValue[2], 4);
    EXPECT_EQ(dlg().openMenu(), nullptr);
    EXPECT_EQ(LoadFile().profiles[0].dpiValue[2], 3) << "nothing is written before apply";
}

TEST_F(SensitivityPageTest, SwatchesOpenThePickerExceptForStageX)
{
    Open([](StoreImage& s) { s.profiles[0].dpiValue = {0, 1, 2, 3, 4, 5, 8}; });
    ShowPage(ids::kSensitivityPage);
    // Stage "X": nothing opens (a picker would block this click until answered).
    ClickAt(page().swatch(0).center());
    EXPECT_EQ(profile().dpiColor[0], 255);

    const int32_t before = profile().dpiColor[1];
    Answering<CColorDlg>(
        [](CColorDlg& d) {
            EXPECT_EQ(d.caption(), "600 DPI: ");
            QTest::mouseClick(&d, Qt::LeftButton, {}, d.paletteRect().topLeft() + QPoint(2, 2));
            QTest::mouseClick(d.cancelButton(), Qt::LeftButton, {}, QPoint(5, 5));
        },
        [&] { ClickAt(page().swatch(1).center()); });
    EXPECT_EQ(profile().dpiColor[1], before);

    uint32_t picked = 0;
    Answering<CColorDlg>(
        [&](CColorDlg& d) {
            EXPECT_EQ(d.caption(), "#8: ");
            QTest::mouseClick(&d, Qt::LeftButton, {}, d.paletteRect().center());
            picked = d.colour();
            QTest::mouseClick(d.okButton(), Qt::LeftButton, {}, QPoint(5, 5));
        },
        [&] { ClickAt(page().swatch(6).center()); });
    EXPECT_EQ(uint32_t(profile().dpiColor[6]), picked);
    const QImage shot = Shot();
    EXPECT_EQ(skin::ToStoredColour(shot.pixelColor(page().swatch(6).center())), picked);
}

TEST_F(SensitivityPageTest, UnpluggingTheMouseClosesAnOpenPicker)
{
    const int32_t before = profile().dpiColor[3];
    bool stillOpen = false;
    Answering<CColorDlg>(
        [&](CColorDlg& d) {
            QTest::mouseClick(&d, Qt::LeftButton, {}, d.paletteRect().center());
            MessageWindow::Send(&dlg(), ipc::MsgDeviceState, ipc::DeviceRemoved, 0);
            // Rather than hang when the message did not close it.
            QTimer::singleShot(3000, &d, [&] {
                stillOpen = true;
                d.endModal(window::ResultCancel);
            });
        },
        [&] { ClickAt(page().swatch(3).center()); });
    EXPECT_FALSE(stillOpen);
    EXPECT_EQ(profile().dpiColor[3], before);
}

TEST_F(SensitivityPageTest, StageReportsMoveSliderAndLabelsWithoutWriting)
{
    Open([](StoreImage& s) { s.global.current = 1; });
    ShowPage(ids::kSensitivityPage);
    struct Case {
        int slot, stage;
        int shown, currentStage, slotStage;
    };
    const Case cases[] = {
        {1, 5, 5, 5, 5},    // the current profile
        {0, 2, 5, 5, 2},    // another profile: stored there, the page keeps showing the current one
        {1, 99, 3, 3, 3},   // out of range: the fallback stage
        {9, 6, 3, 3, -1},   // no such slot: nothing changes
    };
    for (const Case& c : cases) {
        MessageWindow::Send(&dlg(), ipc::MsgShowDpiStage, quint64(c.slot), c.stage);
        EXPECT_EQ(page().stageSlider()->position(), c.shown) << c.slot << "/" << c.stage;
        EXPECT_EQ(page().displayedStage(), c.shown);
        EXPECT_TRUE(White(page().stageLabel(c.shown)));
        EXPECT_EQ(profile().dpiCurrent, c.currentStage);
        if (c.slotStage >= 0) {
            EXPECT_EQ(dlg().stores().store().profiles[std::size_t(c.slot)].dpiCurrent, c.slotStage);
        }
    }
    const StoreImage file = LoadFile();
    EXPECT_EQ(file.profiles[0].dpiCurrent, 3);
    EXPECT_EQ(file.profiles[1].dpiCurrent, 3);

    // After a report of another profile the value menu still edits the stage clicked.
    MoveSlider(page().stageSlider(), 4);
    MessageWindow::Send(&dlg(), ipc::MsgShowDpiStage, 0, 6);
    ClickAt(page().stageLabel(4).center());
    skin::CBtnMenu* menu = dlg().openMenu();
    ASSERT_NE(menu, nullptr);
    const auto before = profile().dpiValue;
    Click(menu->row(1));
    EXPECT_EQ(profile().dpiValue[4], 1);
    EXPECT_EQ(profile().dpiValue[6], before[6]);
}

TEST_F(SensitivityPageTest, StageReportsBeforeThePageIsFirstShownAreKept)
{
    // The page gets its controls (and decodes its pictures) only when first shown; the mouse
    // reports stages all the while.
    Open([](StoreImage& s) { s.global.current = 1; });
    ASSERT_EQ(page().stageSlider(), nullptr);
    MessageWindow::Send(&dlg(), ipc::MsgShowDpiStage, 1, 5);
    MessageWindow::Send(&dlg(), ipc::MsgShowDpiStage, 0, 2);
    MessageWindow::Send(&dlg(), ipc::MsgShowDpiStage, 2, 99);   // out of range: the fallback stage
    MessageWindow::Send(&dlg(), ipc::MsgShowDpiStage, 9, 6);    // no such slot
    const auto& profiles = dlg().stores().store().profiles;
    EXPECT_EQ(profiles[0].dpiCurrent, 2);
    EXPECT_EQ(profiles[1].dpiCurrent, 5);
    EXPECT_EQ(profiles[2].dpiCurrent, 3);

    ShowPage(ids::kSensitivityPage);
    ASSERT_NE(page().stageSlider(), nullptr);
    EXPECT_EQ(page().stageSlider()->position(), 5);
    EXPECT_EQ(page().displayedStage(), 5);
    EXPECT_TRUE(White(page().stageLabel(5)));
    EXPECT_EQ(LoadFile().profiles[1].dpiCurrent, 3) << "a report is not written";
}

TEST_F(SensitivityPageTest, TogglesShowTheOtherValueAndGreyTheWheel)
{
    Open([](StoreImage& s) { s.profiles[0].scrollSpeed = 7; });
    ShowPage(ids::kSensitivityPage);
    PointerSettings& ps = page().pointer();
    struct Case {
        int click;
        int enhance, pages;
        int shownA, shownB;   // the two buttons visible afterwards
    };
    const Case cases[] = {
        {PointerSettings::IdPrecisionOn, 1, 0, PointerSettings::IdPrecisionOff, PointerSettings::IdPagesOn},
        {PointerSettings::IdPagesOn, 1, 1, PointerSettings::IdPrecisionOff, PointerSettings::IdPagesOff},
        {PointerSettings::IdPrecisionOff, 0, 1, PointerSettings::IdPrecisionOn, PointerSettings::IdPagesOff},
        {PointerSettings::IdPagesOff, 0, 0, PointerSettings::IdPrecisionOn, PointerSettings::IdPagesOn},
    };
    for (const Case& c : cases) {
        Click(ps.button(c.click));
        EXPECT_EQ(profile().mouseEnhance, c.enhance) << c.click;
        EXPECT_EQ(profile().scrollPage, c.pages) << c.click;
        for (int id : {PointerSettings::IdPrecisionOn, PointerSettings::IdPrecisionOff, PointerSettings::IdPagesOn,
                       PointerSettings::IdPagesOff})
            EXPECT_EQ(ps.button(id)->isVisible(), id == c.shownA || id == c.shownB) << c.click << " " << id;
        EXPECT_EQ(ps.wheelSlider()->isEnabled(), c.pages == 0);
        EXPECT_EQ(profile().scrollSpeed, 7);
    }
    // Pages on, then apply: the file keeps the old wheel speed.
    Click(ps.button(PointerSettings::IdPagesOn));
    dlg().ApplyProfile();
    EXPECT_EQ(LoadFile().profiles[0].scrollPage, 1);
    EXPECT_EQ(LoadFile().profiles[0].scrollSpeed, 7);
    // Another profile without page scrolling enables the slider again; other pages hide the toggles.
    dlg().profileBar().SelectProfile(1);
    EXPECT_TRUE(ps.wheelSlider()->isEnabled());
    ShowPage(ids::kLightingPage);
    for (int id : {PointerSettings::IdPrecisionOn, PointerSettings::IdPagesOn}) EXPECT_FALSE(ps.button(id)->isVisible());
}

TEST_F(SensitivityPageTest, GamingModeButtonsAreKeptButNeverShown)
{
    Open([](StoreImage& s) { s.profiles[0].gamingMode = 1; });
    PointerSettings& ps = page().pointer();
    for (int p : {ids::kSensitivityPage, ids::kButtonsPage, ids::kLightingPage}) {
        ShowPage(p);
        EXPECT_FALSE(ps.button(PointerSettings::IdGamingOn)->isVisible());
        EXPECT_FALSE(ps.button(PointerSettings::IdGamingOff)->isVisible());
    }
    EXPECT_TRUE(ps.button(PointerSettings::IdGamingOn)->selected());
    // The buttons page's function menu offers the one-key macros (0xAC to 0xB2) by the flag.
    ShowPage(ids::kButtonsPage);
    auto offersOneKeyMacros = [&] {
        Click(dlg().control(ids::kFunction + 1));
        skin::CBtnMenu* menu = dlg().openMenu();
        EXPECT_NE(menu, nullptr);
        bool found = false;
        for (const auto& e : menu ? menu->entries() : std::vector<skin::BMPMENUINFO>{}) found |= e.id == 0xAC;
        dlg().closeMenu();
        return found;
    };
    EXPECT_TRUE(offersOneKeyMacros());
    MessageWindow::Send(&dlg(), window::MsgCommand, window::MakeParam(PointerSettings::IdGamingOff, 0), 0);
    EXPECT_EQ(profile().gamingMode, 0);
    EXPECT_TRUE(ps.button(PointerSettings::IdGamingOff)->selected());
    EXPECT_FALSE(ps.button(PointerSettings::IdGamingOn)->selected());
    EXPECT_FALSE(offersOneKeyMacros());
}

TEST_F(SensitivityPageTest, OutOfRangeValuesShowAndSurviveApply)
{
    Open([](StoreImage& s) {
        s.profiles[0].dpiValue = {8, 99, 2, 3, 4, 5, 6};
        s.profiles[0].dpiColor[2] = 0x7F00FF00;
        s.profiles[0].pollRate = 7;
        s.profiles[0].dpiCurrent = 7;
    });
    ShowPage(ids::kSensitivityPage);
    EXPECT_EQ(profile().dpiValue[0], 8);
    EXPECT_EQ(profile().dpiValue[1], 2) << "validated to its default";
    EXPECT_EQ(page().stageSlider()->position(), 6);
    for (int i = 0; i < 7; ++i) EXPECT_FALSE(White(page().stageLabel(i))) << "stage 7 has no label";
    EXPECT_EQ(Shot().pixelColor(page().swatch(2).center()), QColor(0, 255, 0));
    dlg().ApplyProfile();
    const StoreImage file = LoadFile();
    EXPECT_EQ(file.profiles[0].dpiValue[0], 8);
    EXPECT_EQ(file.profiles[0].dpiColor[2], 0x7F00FF00);
    EXPECT_EQ(file.profiles[0].dpiCurrent, 7);
    EXPECT_EQ(file.profiles[0].pollRate, 2);
}

}  // namespace

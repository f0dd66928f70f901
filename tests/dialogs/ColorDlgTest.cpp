#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>
#include <QTimer>

#include "dialogs/CColorDlg.h"
#include "platform/window/messages/Messages.h"
#include "skin/controls/CPngListBtn.h"
#include "skin/picture/BitmapToRegion.h"
#include "skin/picture/ColourPick.h"
#include "skin/values/SkinFile.h"
#include "skin/values/SkinPath.h"
#include "support/ScratchSkin.h"

using namespace quillet::dialogs;
using namespace quillet::window;

namespace {

// A program folder whose palette is pure red on the left half and pure blue on the right.
class PickerSkin : public quillet::test::ScratchSkin {
public:
    PickerSkin()
        : ScratchSkin("[GLOBAL]\nFONT=DejaVu Sans\n"
                      "[MAINSCREEN]\nMain2=dialog_bg.png\n"
                      "[COLOR_POS]\n1=btnClose,440,10,30,30,,FALSE\n2=btnOk,200,260,120,40,OK,FALSE\n"
                      "3=btnCancel,340,260,120,40,Cancel,FALSE\n4=,340,120,100,80,,FALSE\n"
                      "[COLOR_POS_PIC]\n1=palette.png,20,80,200,100,,FALSE\n"
                      "[COLOR_POS_TEXT]\n1=,20,10,380,30,Pick a colour,FALSE\n2=,300,80,160,30,,FALSE\n")
    {
        Save("dialog_bg.png", Solid(480, 320, QColor(30, 30, 30)));
        QImage palette = Solid(200, 100, QColor(0, 0, 255));
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) palette.setPixelColor(x, y, QColor(255, 0, 0));
        Save("DefaultPic/palette.png", palette);
        for (const char* set : {"btnClose", "btnOk", "btnCancel"})
            Save(QString("%1_normal.png").arg(set), Solid(120, 40, QColor(60, 60, 60)));
    }
};

// The picker that is open right now, if any.
CColorDlg* OpenPicker()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dlg = qobject_cast<CColorDlg*>(w); dlg && dlg->isVisible()) return dlg;
    return nullptr;
}

class ColorDlgTest : public testing::Test {
protected:
    PickerSkin skin_;
};

TEST_F(ColorDlgTest, LaysItselfOutFromTheSkin)
{
    CColorDlg dlg(nullptr, CColorDlg::kDpiStageMode, "3000 DPI: ", 0x00FF00);
    EXPECT_EQ(dlg.size(), QSize(480, 320));
    EXPECT_EQ(dlg.windowTitle(), "Norvale Quillet_Infomation");
    EXPECT_EQ(dlg.paletteRect(), QRect(20, 80, 200, 100));
    EXPECT_EQ(dlg.previewRect(), QRect(340, 120, 100, 80));
    EXPECT_EQ(dlg.closeButton()->geometry(), QRect(440, 10, 30, 30));
    EXPECT_EQ(dlg.okButton()->geometry(), QRect(200, 260, 120, 40));
    EXPECT_EQ(dlg.cancelButton()->geometry(), QRect(340, 260, 120, 40));

    // The preview shows the opener's colour, outlined in white one pixel outside it.
    const QImage shot = dlg.grab().toImage();
    EXPECT_EQ(shot.pixelColor(390, 160), QColor(0, 255, 0));
    EXPECT_EQ(shot.pixelColor(339, 160), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(440, 160), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(390, 119), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(338, 160), QColor(30, 30, 30));
}

TEST_F(ColorDlgTest, PressesPickFromThePaletteOnly)
{
    struct Case {
        QPoint at;
        Qt::MouseButton button;
        uint32_t expected;
    };
    const Case cases[] = {
        {{50, 120}, Qt::LeftButton, 0x0000FF},    // pure red is stored as 0x0000FF
        {{180, 120}, Qt::LeftButton, 0xFF0000},   // pure blue
        {{250, 120}, Qt::LeftButton, 0x123456},   // beside the palette
        {{390, 160}, Qt::LeftButton, 0x123456},   // on the preview
        {{50, 120}, Qt::RightButton, 0x123456},
    };
    for (const Case& c : cases) {
        CColorDlg dlg(nullptr, CColorDlg::kDpiStageMode, "600 DPI: ", 0x123456);
        dlg.show();
        QTest::mouseClick(&dlg, c.button, {}, c.at);
        EXPECT_EQ(dlg.colour(), c.expected) << c.at.x() << "," << c.at.y();
        if (c.expected != 0x123456) {
            const QImage shot = dlg.grab().toImage();
            EXPECT_EQ(quillet::skin::ToStoredColour(shot.pixelColor(390, 160)), c.expected);
        }
    }
}

TEST_F(ColorDlgTest, OkGivesThePickAndEveryCancelKeepsTheColour)
{
    struct Case {
        const char* name;
        int result;
    };
    const Case cases[] = {{"ok", ResultOk}, {"cancel", ResultCancel}, {"close", ResultCancel}, {"escape", ResultCancel}};
    for (const Case& c : cases) {
        uint32_t colour = 0xFFFFFF;
        QTimer::singleShot(0, [&] {
            CColorDlg* dlg = OpenPicker();
            ASSERT_NE(dlg, nullptr);
            EXPECT_EQ(dlg->caption(), "2000 DPI: ");
            EXPECT_EQ(dlg->colour(), 0xFFFFFFu);
            QTest::mouseClick(dlg, Qt::LeftButton, {}, QPoint(30, 90));
            const std::string name = c.name;
            if (name == "ok") QTest::mouseClick(dlg->okButton(), Qt::LeftButton, {}, QPoint(5, 5));
            if (name == "cancel") QTest::mouseClick(dlg->cancelButton(), Qt::LeftButton, {}, QPoint(5, 5));
            if (name == "close") QTest::mouseClick(dlg->closeButton(), Qt::LeftButton, {}, QPoint(5, 5));
            if (name == "escape") QTest::keyClick(dlg, Qt::Key_Escape);
        });
        const bool ok = CColorDlg::PickStageColour(nullptr, "2000 DPI: ", colour);
        EXPECT_EQ(ok, c.result == ResultOk) << c.name;
        EXPECT_EQ(colour, ok ? 0x0000FFu : 0xFFFFFFu) << c.name;
    }
}

TEST_F(ColorDlgTest, EyedropperOnlyOverThePalette)
{
    CColorDlg dlg(nullptr, CColorDlg::kDpiStageMode, "600 DPI: ", 0);
    dlg.show();
    QTest::mouseMove(&dlg, QPoint(60, 100));
    EXPECT_TRUE(dlg.pointerOverPalette());
    EXPECT_NE(dlg.cursor().shape(), Qt::ArrowCursor);
    QTest::mouseMove(&dlg, QPoint(300, 250));
    EXPECT_FALSE(dlg.pointerOverPalette());
    EXPECT_EQ(dlg.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(ColorDlgTest, ColourBitsAboveTheThreeBytesAreDropped)
{
    CColorDlg dlg(nullptr, CColorDlg::kDpiStageMode, "600 DPI: ", 0x7F00FF00u);
    EXPECT_EQ(dlg.colour(), 0x00FF00u);
}

}  // namespace

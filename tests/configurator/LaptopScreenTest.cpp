// Menus and windows on a 1366x768 screen: every drop-down menu of the main window can be
// reached wherever the window stands, and the windows tell the window manager their size.
#include "DialogFixture.h"

#include <QApplication>
#include <QScreen>

#include "configurator/ControlIds.h"
#include "configurator/LightingPage.h"
#include "configurator/MainWindowLayout.h"
#include "dialogs/CColorDlg.h"
#include "dialogs/CPreference.h"
#include "dialogs/CWarnDlg.h"
#include "skin/controls/CBtnMenu.h"
#include "skin/picture/SkinDraw.h"
#include "skin/values/SkinFile.h"

using namespace quillet;
using namespace quillet::configurator;
using quillet::skin::CBtnMenu;

namespace {

class LaptopScreen : public DialogFixture {
protected:
    QRect area() const { return QGuiApplication::primaryScreen()->availableGeometry(); }
    // The menu and every sub-menu it can open lie inside the screen.
    void ExpectReachable(CBtnMenu* menu, const std::string& what)
    {
        ASSERT_NE(menu, nullptr) << what;
        EXPECT_TRUE(area().contains(menu->geometry())) << what << ": menu at " << Describe(menu->geometry());
        for (int i = 0; i < int(menu->entries().size()); ++i) {
            if (!menu->entries()[std::size_t(i)].hasSubMenu) continue;
            menu->openSubMenuFor(i);
            CBtnMenu* child = menu->openSubMenu();
            ASSERT_NE(child, nullptr) << what;
            EXPECT_TRUE(area().contains(child->geometry()))
                << what << ", sub-menu " << i << " at " << Describe(child->geometry());
            // Beside its parent, not over it.
            EXPECT_FALSE(child->geometry().intersects(menu->geometry())) << what << ", sub-menu " << i;
        }
    }
    static std::string Describe(const QRect& r)
    {
        return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
               std::to_string(r.height());
    }
};

// Where the window may stand: the place of the report, the corners, and partly off the screen.
const QPoint kPlaces[] = {{83, 34}, {0, 0}, {166, 68}, {-400, -200}, {900, 500}, {-1000, 300}, {1200, -600}};

}  // namespace

TEST_F(LaptopScreen, EveryMenuStaysOnTheScreenWhereverTheWindowStands)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1366, 768));
    ConfigMainDialog& d = Open();
    for (const QPoint place : kPlaces) {
        d.move(place);
        const std::string at = "window at " + std::to_string(place.x()) + "," + std::to_string(place.y());
        // The function menu of every row, by its button and by the row's end, with 12 and 19 entries.
        d.SwitchPage(ids::kButtonsPage);
        for (int gaming : {0, 1}) {
            d.currentProfile().gamingMode = gaming;
            for (int row = 0; row < 7; ++row) {
                for (int id : {ids::kFunction + row, ids::kRowEnd + row}) {
                    Click(id);
                    ExpectReachable(d.openMenu(), at + ", control " + std::to_string(id));
                    d.closeMenu();
                }
            }
        }
        // The DPI value menu of every stage.
        d.SwitchPage(ids::kSensitivityPage);
        for (int stage = 0; stage < 7; ++stage) {
            d.currentProfile().dpiCurrent = stage;
            d.ShowCurrentProfile();
            const QRect label = skin::ToQRect(skin::ParseSkinRect(skin::ReadSkinValue("SENSITIVITY", std::to_string(11 + stage))));
            QTest::mouseClick(&d, Qt::LeftButton, {}, label.center());
            ExpectReachable(d.openMenu(), at + ", DPI stage " + std::to_string(stage));
            d.closeMenu();
        }
        // The lighting effect menu.
        d.SwitchPage(ids::kLightingPage);
        Click(LightingPage::IdEffect);
        ExpectReachable(d.openMenu(), at + ", effect menu");
        d.closeMenu();
    }
}

TEST_F(LaptopScreen, WindowsTellTheWindowManagerTheirFixedSize)
{
    ConfigMainDialog& d = Open();
    EXPECT_EQ(d.minimumSize(), d.size());
    EXPECT_EQ(d.maximumSize(), d.size());
    // A language change lays the window out again: it keeps the size it tells.
    d.layoutWindow(ConfigMainDialog::Layout::SettingsLanguage);
    EXPECT_EQ(d.minimumSize(), QSize(1200, 700));
    EXPECT_EQ(d.maximumSize(), QSize(1200, 700));

    dialogs::CPreference preference(&d, 0);
    dialogs::CWarnDlg warning(&d, 11);
    dialogs::CColorDlg colour(&d, 0, QStringLiteral("Colour"), 0xFF0000);
    for (QWidget* w : std::initializer_list<QWidget*>{&preference, &warning, &colour}) {
        EXPECT_FALSE(w->size().isEmpty()) << w->metaObject()->className();
        EXPECT_EQ(w->minimumSize(), w->size()) << w->metaObject()->className();
        EXPECT_EQ(w->maximumSize(), w->size()) << w->metaObject()->className();
    }
}

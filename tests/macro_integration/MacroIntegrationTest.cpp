// The real Gaming and the real agent with the simulated mouse, on a private bus: a macro
// recorded in the editor and a recoil preset, assigned through the function menu and the
// selection dialogs, reach the mouse as the report quilletctl shows.
#include "GamingFixture.h"

#include "configurator/ControlIds.h"
#include "configurator/MainWindowLayout.h"
#include "keys/KeyTable.h"
#include "macro/MacroStore.h"
#include "platform/window/ipc/TitledWindow.h"
#include "platform/window/ipc/WindowMessages.h"
#include "profile/ProfileStore.h"

#include <QProcess>

using namespace quillet;
using quillet::configurator::MainWindowLayout;
namespace ids = quillet::configurator::ids;

namespace {

const QString kMain = QStringLiteral("Norvale Quillet");
const QString kSecondary = QStringLiteral("Norvale Quillet_Macro");   // editors and selections
constexpr quint32 kMenuPick = 0x501;
constexpr quint32 kListBoxPress = 0x3420;
constexpr quint32 kKeyReport = 0x40A;
constexpr int kFunctionMacro = 0xA6;
constexpr int kFunctionRecoil = 0xA7;

class MacroIntegration : public GamingFixture {
protected:
    void Post(const QString& window, quint32 msg, quint64 w, qint64 l)
    {
        ASSERT_TRUE(ipc::PostToWindow(window, msg, w, l)) << window.toStdString() << " " << msg;
    }
    // What a click on a control sends to its window.
    void Press(const QString& window, int controlId) { Post(window, ipc::WmCommand, quint64(controlId), 0); }
    void WaitForSecondary(bool open)
    {
        ASSERT_TRUE(WaitFor([&] { return ipc::WindowExists(kSecondary) == open; }, 10000))
            << (open ? "no editor or selection window" : "the editor or selection stayed open");
    }
    // The function menu of a row, and a pick of one of its codes.
    void Assign(int row, int function)
    {
        Press(kMain, ids::kFunction + row);
        Post(kMain, kMenuPick, 0xFFFF, qint64(function) << 16);
        WaitForSecondary(true);
    }
    void ApplyAndCompare(int button, int function)
    {
        Press(kMain, ids::kFrame + MainWindowLayout::Apply);
        ASSERT_TRUE(WaitFor([&] {
            StoreImage image;
            LoadStore(settingsPath(), image);
            return image.profiles[0].buttons[size_t(button)].function == function;
        }, 10000)) << "the assignment reached the settings file";
        const QString buttons = ReportLine("buttons");
        EXPECT_TRUE(WaitFor([&] { return SimLine("buttons") == buttons; }, 10000))
            << "the mouse holds the button report of the applied profile";
    }
};

}  // namespace

TEST_F(MacroIntegration, RecordedMacroAndRecoilPresetReachTheMouse)
{
    WriteSettings(0);
    StartAgent();
    StartGaming();

    // A new macro, recorded from two keys without delays, then saved.
    Press(kMain, ids::kMacroPanelFirst + 31);
    WaitForSecondary(true);
    Press(kSecondary, 10);   // no delays
    Press(kSecondary, 3);    // record
    for (int vk : {'Q', 'W'}) {
        Post(kSecondary, kKeyReport, quint64(vk), 0);
        Post(kSecondary, kKeyReport, quint64(vk), 0x80);
    }
    Press(kSecondary, 3);    // stop
    Press(kSecondary, 1);    // OK
    WaitForSecondary(false);
    MacroList macros;
    MacroStore(home_.toStdString() + "/config/Norvale/Quillet/MacroSetting").GetMacroSetting(macros);
    ASSERT_EQ(macros.size(), 1);
    EXPECT_EQ(macros.at(0).EventCount(), 4);
    EXPECT_EQ(macros.at(0).events[2].code, VirtualKeyToKeyCode('W'));

    // Button 4 (row 3) plays it: function menu, selection (row 0 is chosen), OK, apply.
    Assign(3, kFunctionMacro);
    Press(kSecondary, 2);
    WaitForSecondary(false);
    ApplyAndCompare(3, kFunctionMacro);
    StoreImage image;
    LoadStore(settingsPath(), image);
    EXPECT_EQ(image.profiles[0].buttons[3].source, macros.at(0).number);
    EXPECT_EQ(image.profiles[0].buttons[3].eventCount, 4);

    // Button 5 (row 4) fires the preset at list row 2.
    Assign(4, kFunctionRecoil);
    Post(kSecondary, kListBoxPress, 2, 0);
    Press(kSecondary, 2);
    WaitForSecondary(false);
    ApplyAndCompare(4, kFunctionRecoil);
    LoadStore(settingsPath(), image);
    EXPECT_EQ(image.profiles[0].buttons[4].source, 2);
    EXPECT_EQ(image.profiles[0].buttons[4].events[0].code, 2 + 2);   // the preset's click code
}

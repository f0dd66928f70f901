// The main window and what other programs write while it is open: reloads, a dialog open
// meanwhile, the programs list.
#include "DialogFixture.h"
#include "support/Keyboard.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "configurator/ButtonsPage.h"
#include "configurator/ConfigApp.h"
#include "configurator/ControlIds.h"
#include "configurator/LightingPage.h"
#include "configurator/MacroPanel.h"
#include "configurator/MainWindowLayout.h"
#include "configurator/ProfileBar.h"
#include "configurator/SensitivityPage.h"
#include "configurator/StatusArea.h"
#include "dialogs/CPreference.h"
#include "dialogs/CProgramsDlg.h"
#include "macro/MacroStore.h"
#include "platform/os/ini/IniFile.h"
#include "platform/window/ipc/WindowMessages.h"
#include "platform/window/messages/Messages.h"
#include "platform/window/messages/WindowTitles.h"
#include "profile/ProfileStore.h"
#include "profile/ProgramRules.h"
#include "skin/controls/CBtnMenu.h"
#include "skin/controls/CListBoxEx.h"
#include "skin/controls/CPngListBtn.h"
#include "skin/controls/MenuPick.h"
#include "skin/picture/SkinDraw.h"
#include "skin/values/SkinFile.h"

using namespace quillet;
using namespace quillet::configurator;
using quillet::window::MakeParam;

#include "MainDialogFixture.h"

TEST_F(MainDialogTest, TakesInWhatAnotherProgramWritesWhileItIsOpen)
{
    ConfigMainDialog& d = Open();
    d.stores().currentProfile().dpiCurrent = 4;  // the window's own, not yet applied
    ASSERT_TRUE(ini::WriteProfileString(settings(), "Profile2Setting", "Profil_Name", "Sniper"));
    ASSERT_TRUE(ini::WriteProfileInt(settings(), "Profile0Setting", "DPI_Cur", 1));
    MacroRecord macro;
    macro.name = "From the command line";
    ASSERT_TRUE(MacroStore(paths().macros).AddMacro(0, macro));

    EXPECT_TRUE(QTest::qWaitFor([&] { return d.stores().macros().size() == 1; }, 3000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return d.profileBar().nameButton(2)->label() == "Sniper"; }, 3000));
    EXPECT_EQ(d.stores().currentProfile().dpiCurrent, 4);
    EXPECT_EQ(SettingsInt("Profile0Setting", "DPI_Cur"), 1) << "nothing written by taking in";
}

// A dialog of the window may hold a list: a change written meanwhile waits (with nothing
// ticking) and is taken in once the dialog has closed.
TEST_F(MainDialogTest, AChangeWhileADialogIsOpenIsTakenInWhenItCloses)
{
    ConfigMainDialog& d = Open();
    bool held = false, takenIn = false;
    // As the program runs: the window modal, the dialog modal over it.
    RunModal([&] {
        window::MessageWindow dialog(&d, Qt::Dialog);
        QTimer::singleShot(0, [&] {
            MacroRecord macro;
            macro.name = "Written while a dialog was open";
            EXPECT_TRUE(MacroStore(paths().macros).AddMacro(0, macro));
            held = QTest::qWaitFor([&] { return d.holdingFileChanges(); }, 5000);
            EXPECT_TRUE(d.stores().macros().empty()) << "not taken in under the dialog";
            dialog.endModal(window::ResultOk);
        });
        dialog.runModal();
        takenIn = QTest::qWaitFor([&] { return d.stores().macros().size() == 1; }, 5000);
        d.OnCancel();
    });
    EXPECT_TRUE(held);
    EXPECT_TRUE(takenIn);
    EXPECT_FALSE(d.holdingFileChanges());
}

TEST_F(MainDialogTest, PreferencesOpenTheShownProfilesProgramListAndOkWritesIt)
{
    StoreImage image;
    LoadStore(settings(), image);
    image.global.current = 2;
    ASSERT_TRUE(SaveStore(settings(), image));
    const std::string rules = ProgramRulesPath(settings());
    WriteFile(rules, "[Profile0]\nProgram1=steam\n");
    ConfigMainDialog& d = Open();
    QString refusal;
    RunModal([&] {
        QTimer::singleShot(20, [&] {
            auto* preference = OpenTopLevel<dialogs::CPreference>();
            ASSERT_NE(preference, nullptr);
            ASSERT_FALSE(preference->programsButton()->isHidden());
            QTimer::singleShot(20, [&, preference] {
                auto* programs = OpenTopLevel<dialogs::CProgramsDlg>();
                ASSERT_NE(programs, nullptr);
                programs->addName("STEAM");  // profile 0's
                refusal = programs->problem();
                programs->addName("supertuxkart");
                QTest::mouseClick(programs->button(dialogs::CProgramsDlg::IdOk), Qt::LeftButton);
                QTimer::singleShot(0, [&, preference] {
                    preference->endModal(window::ResultCancel);
                    QTimer::singleShot(0, [&] { d.endModal(window::ResultCancel); });
                });
            });
            QTest::mouseClick(preference->programsButton(), Qt::LeftButton);
        });
        Click(kFrame + MainWindowLayout::Preferences);
    });
    EXPECT_FALSE(refusal.isEmpty());
    EXPECT_EQ(ReadFile(rules), "[Profile0]\nProgram1=steam\n[Profile2]\nProgram1=supertuxkart\n");
}

// Another program (quilletctl) changes the list while the dialog is open: OK writes only the
// dialog's own edits over what the file holds then.
TEST_F(MainDialogTest, TheProgramListsOkKeepsWhatAnotherProgramChangedMeanwhile)
{
    const std::string rules = ProgramRulesPath(settings());
    const struct {
        bool edit;
        const char* written;
    } cases[] = {
        {false, "[Profile0]\nProgram1=steam\nProgram2=newgame\n"},
        {true, "[Profile0]\nProgram1=newgame\nProgram2=supertuxkart\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit);
        WriteFile(rules, "[Profile0]\nProgram1=steam\nProgram2=oldgame\n");
        ConfigMainDialog& d = Open();
        RunModal([&] {
            QTimer::singleShot(20, [&] {
                auto* preference = OpenTopLevel<dialogs::CPreference>();
                ASSERT_NE(preference, nullptr);
                QTimer::singleShot(20, [&, preference] {
                    auto* programs = OpenTopLevel<dialogs::CProgramsDlg>();
                    ASSERT_NE(programs, nullptr);
                    // Meanwhile: one name added, one removed from this very list.
                    ASSERT_TRUE(UpdateProgramRules(rules, [](ProgramRules& now) {
                        return now.Add(0, "newgame") == ProgramRules::Change::Done &&
                               now.Remove(0, "oldgame") == ProgramRules::Change::Done;
                    }));
                    if (c.edit) {
                        auto* list = programs->list();
                        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                          list->visualItemRect(list->item(0)).center());  // "steam"
                        QCoreApplication::processEvents();  // the list posts the row it was pressed on
                        programs->removeSelected();
                        programs->addName("supertuxkart");
                    }
                    QTest::mouseClick(programs->button(dialogs::CProgramsDlg::IdOk), Qt::LeftButton);
                    QTimer::singleShot(0, [&, preference] {
                        preference->endModal(window::ResultCancel);
                        QTimer::singleShot(0, [&] { d.endModal(window::ResultCancel); });
                    });
                });
                QTest::mouseClick(preference->programsButton(), Qt::LeftButton);
            });
            Click(kFrame + MainWindowLayout::Preferences);
        });
        EXPECT_EQ(ReadFile(rules), c.written);
    }
}

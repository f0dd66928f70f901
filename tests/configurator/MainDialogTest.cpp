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


TEST_F(MainDialogTest, OpensOnTheButtonsPageWithTheProfilesFunctions)
{
    ConfigMainDialog& d = Open();
    EXPECT_EQ(d.windowTitle(), "Norvale Quillet");
    EXPECT_EQ(d.size(), QSize(1200, 700));
    EXPECT_EQ(d.page(), ids::kButtonsPage);
    EXPECT_TRUE(d.timerActive(ids::kTimerRowHighlight));
    EXPECT_EQ(FunctionLabel(0), Text(0xA0));
    EXPECT_EQ(FunctionLabel(3), Text(0xD0));
    EXPECT_EQ(dialog_->profileBar().nameButton(2)->label(), Text(0x10) + " 3");
    EXPECT_TRUE(window::WindowExists("Norvale Quillet"));
}

// An area is laid out when first needed: the first page's at the start, the others after the
// first paint, a page when it is first shown; the areas are asked in one order however late
// each was laid out (a page shown later still comes before the macro panel).
TEST_F(MainDialogTest, AreasAreLaidOutWhenFirstNeededAndAskedInOneOrder)
{
    ConfigMainDialog& d = Open();
    auto asked = [&d] { return std::vector<WindowArea*>(d.areas().begin(), d.areas().end()); };
    WindowArea* bar = &d.profileBar();
    WindowArea* buttons = &d.buttonsPage();
    WindowArea* sensitivity = &d.sensitivityPage();
    WindowArea* lighting = &d.lightingPage();
    WindowArea* macros = &d.macroPanel();
    WindowArea* status = &d.statusArea();
    EXPECT_EQ(asked(), (std::vector<WindowArea*>{bar, buttons, macros}));

    // Laid out once the window has been painted.
    EXPECT_TRUE(QTest::qWaitFor([&] { return d.laidOut(status); }, 5000));
    EXPECT_EQ(asked(), (std::vector<WindowArea*>{bar, buttons, macros, status})) << "the pages wait until shown";

    d.SwitchPage(ids::kLightingPage);
    d.SwitchPage(ids::kSensitivityPage);
    EXPECT_EQ(asked(), (std::vector<WindowArea*>{bar, buttons, sensitivity, lighting, macros, status}));
    d.SwitchPage(ids::kButtonsPage);
    EXPECT_EQ(asked().size(), 6u) << "each area once";
}

TEST_F(MainDialogTest, PageButtonsShowOnePageAtATime)
{
    ConfigMainDialog& d = Open();
    QWidget* row = d.buttonsPage().functionButton(0);
    Click(kFrame + MainWindowLayout::PageSensitivity);
    EXPECT_EQ(d.page(), ids::kSensitivityPage);
    EXPECT_FALSE(row->isVisible());
    EXPECT_FALSE(d.timerActive(ids::kTimerRowHighlight)) << "no wake-ups off the buttons page";
    EXPECT_TRUE(d.frameLayout().button(MainWindowLayout::PageSensitivity)->selected());
    EXPECT_FALSE(d.frameLayout().button(MainWindowLayout::PageButtons)->selected());

    Click(kFrame + MainWindowLayout::PageButtons);
    EXPECT_EQ(d.page(), ids::kButtonsPage);
    EXPECT_TRUE(row->isVisible());
    EXPECT_TRUE(d.timerActive(ids::kTimerRowHighlight));
}

TEST_F(MainDialogTest, EnterNeverClosesEscapeClosesWithoutWriting)
{
    ConfigMainDialog& d = Open();
    const std::string before = ReadFile(settings());
    Click(ids::kProfilePicture + 3);
    const int result = RunModal([&] {
        QTest::keyClick(&d, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    EXPECT_EQ(result, window::ResultCancel);
    EXPECT_EQ(ReadFile(settings()), before);
}

TEST_F(MainDialogTest, OkThatCannotWriteTheSettingsSaysSoAndKeepsTheWindow)
{
    ConfigMainDialog& d = Open();
    AnswerWarnings(true);
    const std::string before = ReadFile(settings());
    std::filesystem::permissions(settings(), std::filesystem::perms::owner_read);
    Click(ids::kProfilePicture + 3);
    const int result = RunModal([&] {
        Click(kFrame + MainWindowLayout::Ok);
        EXPECT_TRUE(d.isVisible()) << "the edits are still there to apply";
        EXPECT_EQ(d.currentSlot(), 3);
        std::filesystem::permissions(settings(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        Click(kFrame + MainWindowLayout::Ok);
    });
    ASSERT_EQ(warnings_, std::vector<int>{31});
    EXPECT_TRUE(warningTexts_[0].contains(QString::fromStdString(settings()))) << warningTexts_[0].toStdString();
    EXPECT_TRUE(warningTexts_[0].contains(QString::fromLocal8Bit(std::strerror(EACCES))));
    EXPECT_EQ(result, window::ResultOk);
    EXPECT_NE(ReadFile(settings()), before);
    EXPECT_EQ(SettingsInt("Setting", "Active"), 3);
}

TEST_F(MainDialogTest, AnUnreadableSettingsFileIsReportedInsteadOfShownAsDefaults)
{
    WriteFile(settings(), "[Setting]\nTotle=6\n");
    std::filesystem::resize_file(settings(), ini::IniFile::kMaxFileBytes + 1);
    AnswerWarnings(true);
    ConfigMainDialog d(paths());
    EXPECT_FALSE(d.OnInitDialog()) << "no window of defaults";
    ASSERT_EQ(warnings_, std::vector<int>{34});
    EXPECT_TRUE(warningTexts_[0].contains(QString::fromStdString(settings()))) << warningTexts_[0].toStdString();
    EXPECT_TRUE(warningTexts_[0].contains(QString::fromLocal8Bit(std::strerror(EFBIG))));
    EXPECT_FALSE(d.isVisible());
}

TEST_F(MainDialogTest, AReloadThatCannotReadTheSettingsKeepsTheWindowAsItWas)
{
    ConfigMainDialog& d = Open();
    AnswerWarnings(true);
    Click(ids::kProfilePicture + 2);
    std::filesystem::resize_file(settings(), ini::IniFile::kMaxFileBytes + 1);
    window::MessageWindow::Send(&d, ipc::MsgReloadSettings, 0, 0);
    EXPECT_EQ(warnings_, std::vector<int>{35});
    EXPECT_EQ(d.currentSlot(), 2) << "the window's state stays";
}

TEST_F(MainDialogTest, ASecondStartBringsAMinimisedWindowBack)
{
    ConfigMainDialog& d = Open();
    d.showMinimized();
    ASSERT_TRUE(d.isMinimized());
    EXPECT_TRUE(ConfigApp::ActivateRunning()) << "reaches the window by its title";
    QCoreApplication::processEvents();
    EXPECT_FALSE(d.isMinimized());
    EXPECT_TRUE(d.isVisible());
}

TEST_F(MainDialogTest, FunctionMenuOpensAndClosesOnItsButton)
{
    ConfigMainDialog& d = Open();
    Click(ids::kFunction + 1);
    ASSERT_NE(d.openMenu(), nullptr);
    EXPECT_EQ(d.openMenu()->entries().size(), 12u);
    EXPECT_EQ(d.buttonsPage().currentButton(), 1);
    Click(ids::kFunction + 1);
    EXPECT_EQ(d.openMenu(), nullptr) << "the second click closes it";

    d.currentProfile().gamingMode = 1;
    Click(ids::kFunction + 4);
    ASSERT_NE(d.openMenu(), nullptr);
    EXPECT_EQ(d.openMenu()->entries().size(), 19u);
}

TEST_F(MainDialogTest, PicksFollowTheRulesAndRelabelTheRow)
{
    ConfigMainDialog& d = Open();
    AnswerWarnings(true);
    Click(ids::kFunction + 0);
    Pick(0xA1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !warnings_.empty(); }, 10000));
    EXPECT_EQ(warnings_, std::vector<int>{11});
    EXPECT_EQ(d.openMenu(), nullptr) << "a pick closes the menu";
    EXPECT_EQ(FunctionLabel(0), Text(0xA0));

    Click(ids::kFunction + 1);
    Pick(0xA0);
    EXPECT_EQ(FunctionLabel(1), Text(0xA0));
    Click(ids::kFunction + 0);
    Pick(0xA8, 0xC3);
    EXPECT_EQ(FunctionLabel(0), Text(0xC3));
    EXPECT_EQ(d.currentProfile().buttons[0].function, 0xC3);
    EXPECT_EQ(SettingsInt("Setting", "Current"), 0);
}

TEST_F(MainDialogTest, DeviceRemovalClosesThePreferencesThenTheWindow)
{
    ConfigMainDialog& d = Open();
    bool preferenceWasOpen = false;
    const int result = RunModal([&] {
        QTimer::singleShot(50, [&] {
            preferenceWasOpen = window::WindowExists(dialogs::CPreference::kTitle);
            window::MessageWindow::Post(&d, ipc::MsgDeviceState, ipc::DeviceRemoved, 0);
        });
        Click(kFrame + MainWindowLayout::Preferences);   // runs the preferences modally
    });
    EXPECT_TRUE(preferenceWasOpen);
    EXPECT_EQ(result, window::ResultOk);
    EXPECT_EQ(OpenTopLevel<dialogs::CPreference>(), nullptr);
}

TEST_F(MainDialogTest, TheAgentsExitCommandClosesTheWindow)
{
    ConfigMainDialog& d = Open();
    const int result = RunModal([&] {
        // As the agent posts it, from the bus.
        window::PostToWindow("Norvale Quillet", window::MsgCommand, ipc::AgentExiting, 0);
    });
    EXPECT_EQ(result, window::ResultCancel);
    EXPECT_FALSE(d.isVisible());
}

TEST_F(MainDialogTest, AHeldButtonThatGoesAwayStopsTheRepeat)
{
    ConfigMainDialog& d = Open();
    auto* held = new skin::CPngListBtn(&d);
    held->setControlId(ids::kMacroPanelLast);
    d.dispatch(window::MsgButtonHoldStart, quint64(ids::kMacroPanelLast), window::MessageWindow::Handle(held));
    EXPECT_EQ(d.repeatTarget(), held);
    EXPECT_TRUE(d.timerActive(ids::kTimerHoldRepeat));
    d.fireTimer(ids::kTimerHoldRepeat);
    delete held;
    d.fireTimer(ids::kTimerHoldRepeat);
    EXPECT_FALSE(d.timerActive(ids::kTimerHoldRepeat));
    d.dispatch(window::MsgButtonHoldEnd, quint64(ids::kMacroPanelLast), 0);
}

TEST_F(MainDialogTest, PreferencesPreviewALanguageAndCancelReturnsToTheOldOne)
{
    StoreImage image;
    LoadStore(settings(), image);
    image.global.language = 1;
    ASSERT_TRUE(SaveStore(settings(), image));
    ConfigMainDialog& d = Open();
    auto* ok = d.frameLayout().button(MainWindowLayout::Apply);
    const QString english = ok->label();
    QString previewed, languageLabel;
    auto choose = [&](int result) {
        RunModal([&] {
            QTimer::singleShot(20, [&] {
                auto* preference = OpenTopLevel<dialogs::CPreference>();
                ASSERT_NE(preference, nullptr);
                languageLabel = preference->languageButton()->label();
                preference->pickLanguage(dialogs::CPreference::kFirstLanguageId);   // Czech
                previewed = ok->label();
                preference->endModal(result);
                QTimer::singleShot(0, [&] { d.endModal(window::ResultCancel); });
            });
            Click(kFrame + MainWindowLayout::Preferences);
        });
    };

    choose(window::ResultCancel);
    EXPECT_EQ(languageLabel, skin::ToQString(skin::ReadSkinValue("FUNC_STRING", "81")));
    EXPECT_NE(previewed, english) << "the main window shows the picked language at once";
    EXPECT_EQ(ok->label(), english);
    EXPECT_EQ(d.stores().store().global.language, 1);

    d.show();
    choose(window::ResultOk);
    EXPECT_EQ(ok->label(), previewed);
    EXPECT_EQ(d.stores().store().global.language, 0);
    EXPECT_FALSE(ok->isHidden());
    EXPECT_FALSE(d.buttonsPage().functionButton(0)->isHidden());
}

// Another program writes the files while the window is open: the window takes in what it has
// not changed itself, its lists and its labels follow, and its own change stays.
TEST_F(MainDialogTest, OkWritesAndClosesCancelClosesWithoutWriting)
{
    struct Case {
        int button;
        int result;
        bool writes;
    } const cases[] = {
        {MainWindowLayout::Ok, window::ResultOk, true},
        {MainWindowLayout::Cancel, window::ResultCancel, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ConfigMainDialog& d = Open();
        const std::string before = ReadFile(settings());
        Click(ids::kProfilePicture + 3);
        const int result = RunModal([&] { Click(kFrame + c.button); });
        EXPECT_EQ(result, c.result);
        EXPECT_FALSE(d.isVisible());
        if (c.writes) {
            EXPECT_EQ(SettingsInt("Setting", "Active"), 3);
            EXPECT_EQ(SettingsInt("Setting", "Current"), 3);
        } else {
            EXPECT_EQ(ReadFile(settings()), before);
        }
    }
}

// F1 opens the user guide beside the program with the desktop's opener (xdg-open, here a
// stand-in in the test's own PATH that records what it was given).
TEST_F(MainDialogTest, F1OpensTheHelpDocument)
{
    const QString help = QFileInfo(QStringLiteral(QUILLET_BINARY_DIR "/program/Help/Help.pdf")).canonicalFilePath();
    ASSERT_FALSE(help.isEmpty()) << "no user guide in the build";
    const QString bin = dir_.path() + "/bin", record = dir_.path() + "/opened";
    ASSERT_TRUE(std::filesystem::create_directories(bin.toStdString()));
    WriteFile((bin + "/xdg-open").toStdString(), "#!/bin/sh\nprintf '%s' \"$1\" > '" + record.toStdString() + "'\n");
    std::filesystem::permissions((bin + "/xdg-open").toStdString(), std::filesystem::perms::owner_all);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.toUtf8());

    ConfigMainDialog& d = Open();
    QTest::keyClick(&d, Qt::Key_F1);
    // The shell makes the file before it writes into it: wait for what it was given.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo(record).size() > 0; }, 5000));
    qputenv("PATH", path);
    EXPECT_EQ(QFileInfo(QString::fromStdString(ReadFile(record.toStdString()))).canonicalFilePath(), help);
}


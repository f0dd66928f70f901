// The macro panel of the real main window on the offscreen platform: the list commands,
// their files and refusals, and the choice of a macro or pattern for a button.
#include "DialogFixture.h"

#include <QApplication>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "configurator/ControlIds.h"
#include "configurator/FileDialogs.h"
#include "configurator/MacroPanel.h"
#include "macro/windows/CSelMacroDlg.h"
#include "recoil/windows/CSelPressureGunDlg.h"
#include "macro/MacroFile.h"
#include "macro/MacroStore.h"
#include "macro/windows/CListBoxMacroName.h"
#include "platform/os/ini/IniFile.h"
#include "platform/window/messages/Messages.h"
#include "profile/ProfileStore.h"
#include "recoil/PatternFile.h"
#include "recoil/RecoilStore.h"

using namespace quillet;
using namespace quillet::configurator;
using Kind = MacroPanel::Kind;

namespace {

class MacroPanelTest : public DialogFixture {
protected:
    // Macros "Alpha" (number 0, on button 4 of the current profile) and "Beta" (number 5);
    // the presets and pattern 8 "Mine".
    void SetUp() override
    {
        DialogFixture::SetUp();
        const MacroStore macros(paths().macros);
        MacroRecord alpha;
        alpha.name = "Alpha";
        alpha.repeatType = 1;
        alpha.repeatCount = 3;
        alpha.events[0] = {0x14, 0, 1};
        alpha.events[1] = {0x14, 0, 0};
        ASSERT_TRUE(macros.AddMacro(0, alpha));
        MacroRecord beta;
        beta.name = "Beta";
        ASSERT_TRUE(macros.AddMacro(5, beta));
        const RecoilStore patterns(paths().patterns);
        patterns.SeedPresets();
        PatternRecord mine;
        mine.name = "Mine";
        ASSERT_TRUE(patterns.AddPattern(8, mine));
        StoreImage image;
        image.profiles[0].buttons[3].function = fn::kMacro;
        image.profiles[0].buttons[3].source = 0;
        ASSERT_TRUE(SaveStore(settings(), image));
    }

    MacroPanel& panel() { return dialog_->macroPanel(); }
    QStringList rows(Kind kind)
    {
        QStringList out;
        for (int i = 0; i < panel().list(kind)->rowCount(); ++i) out << panel().list(kind)->rowText(i);
        return out;
    }
    // A row menu's command, as the list posts it.
    void rowCommand(Kind kind, int row, int command)
    {
        Click(ids::kMacroPanelFirst + (kind == Kind::Macros ? 10 : 11));
        window::MessageWindow::Post(dialog_.get(), window::MsgListRowCommand, quint64(row), command);
        QCoreApplication::sendPostedEvents();
    }
    // Answers the next modal selection dialog of type T.
    template <class T>
    void answerSelection(const std::function<void(T&)>& act)
    {
        QTimer::singleShot(0, [act] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* dlg = qobject_cast<T*>(w); dlg && dlg->inModalRun()) act(*dlg);
        });
    }
};

}  // namespace

TEST_F(MacroPanelTest, DeleteRespectsUseAndPresets)
{
    Open();
    AnswerWarnings(true);
    EXPECT_EQ(rows(Kind::Macros), (QStringList{"Alpha", "Beta"}));
    EXPECT_EQ(panel().list(Kind::Macros)->useMark(0), 4);   // button index 3 + 1
    EXPECT_EQ(panel().list(Kind::Macros)->useMark(1), 0);

    rowCommand(Kind::Macros, 0, MacroPanel::Delete);
    EXPECT_EQ(warnings_, std::vector<int>{18});
    EXPECT_EQ(rows(Kind::Macros), (QStringList{"Alpha", "Beta"}));

    rowCommand(Kind::Patterns, 3, MacroPanel::Delete);   // a preset: ignored without a word
    EXPECT_EQ(rows(Kind::Patterns).size(), 9);
    rowCommand(Kind::Patterns, 1, MacroPanel::Delete);
    EXPECT_EQ(rows(Kind::Patterns).size(), 9);
    EXPECT_EQ(rows(Kind::Macros).size(), 2);              // never the macro of that index
    rowCommand(Kind::Patterns, 8, MacroPanel::Delete);
    EXPECT_EQ(rows(Kind::Patterns).size(), 8);
    MacroList stored;
    RecoilStore(paths().patterns).GetBulletSetting(stored);
    EXPECT_EQ(stored.size(), 8);

    // A refused delete keeps the row selected.
    Click(ids::kMacroPanelFirst + 10);
    panel().list(Kind::Macros)->selectRow(0);
    Click(ids::kMacroPanelFirst + 33);
    EXPECT_EQ(warnings_, (std::vector<int>{18, 18}));
    EXPECT_EQ(panel().list(Kind::Macros)->selectedRow(), 0);

    // The delete button acts on the shown list's selected row.
    panel().list(Kind::Macros)->selectRow(1);
    Click(ids::kMacroPanelFirst + 33);
    EXPECT_EQ(rows(Kind::Macros), QStringList{"Alpha"});
    EXPECT_EQ(warnings_, (std::vector<int>{18, 18}));
}

TEST_F(MacroPanelTest, ImportAndExportFiles)
{
    const std::string folder = dir_.path().toStdString();
    QString next;
    SetFileChooser([&](FileKind, const QString& start) {
        EXPECT_EQ(start, desktopFolder() + "/Norvale/Quillet/");
        return next;
    });
    Open();
    AnswerWarnings(true);

    // Names that clash get "-1" for every clash in list order.
    MacroRecord alpha;
    alpha.name = "Alpha";
    ASSERT_TRUE(ExportMacroFile(alpha, folder + "/alpha.mac"));
    next = QString::fromStdString(folder + "/alpha.mac");
    Click(ids::kMacroPanelFirst + 34);
    Click(ids::kMacroPanelFirst + 34);
    EXPECT_EQ(rows(Kind::Macros), (QStringList{"Alpha", "Beta", "Alpha-1", "Alpha-1-1"}));

    // A file of another program adds an entry without events; nothing stored is lost.
    WriteFile(folder + "/other.mac", std::string("\x89PNG\r\n\x1a\n\0\0garbage", 18));
    next = QString::fromStdString(folder + "/other.mac");
    Click(ids::kMacroPanelFirst + 34);
    MacroList stored;
    MacroStore(paths().macros).GetMacroSetting(stored);
    ASSERT_EQ(stored.size(), 5);
    EXPECT_EQ(stored.at(0).EventCount(), 2);
    EXPECT_EQ(stored.at(4).EventCount(), 0);

    // Export keeps the other sections of an existing file.
    WriteFile(folder + "/keep.mac", "[Other]\nKey=1\n");
    panel().list(Kind::Macros)->selectRow(0);
    next = QString::fromStdString(folder + "/keep.mac");
    Click(ids::kMacroPanelFirst + 35);
    const ini::IniDocument doc = ini::IniFile::Load(folder + "/keep.mac");
    EXPECT_EQ(doc.GetInt("Other", "Key", 0), 1);
    EXPECT_EQ(doc.GetString("MacroProfile", "Name", ""), "Alpha");
    EXPECT_EQ(doc.GetInt("MacroProfile", "ReaptTimes", 0), 3);

    // A cancelled dialog changes nothing.
    next.clear();
    Click(ids::kMacroPanelFirst + 34);
    EXPECT_EQ(rows(Kind::Macros).size(), 5);
    EXPECT_TRUE(warnings_.empty());
}

// A delete or an import whose write fails says which file and why, and the list shows what the
// file still holds instead of a change that was not made.
TEST_F(MacroPanelTest, ADeleteOrImportThatCannotBeWrittenSaysSoAndShowsTheFileAgain)
{
    const std::string folder = dir_.path().toStdString();
    MacroRecord imported;
    imported.name = "Imported";
    ASSERT_TRUE(ExportPatternFile(imported, folder + "/imported.pat"));
    SetFileChooser([&](FileKind, const QString&) { return QString::fromStdString(folder + "/imported.pat"); });
    Open();
    AnswerWarnings(true);
    const QStringList macrosBefore = rows(Kind::Macros), patternsBefore = rows(Kind::Patterns);
    const struct {
        const char* what;
        Kind kind;
        std::string file;
        std::function<void()> act;
    } cases[] = {
        {"delete", Kind::Macros, paths().macros, [&] { rowCommand(Kind::Macros, 1, MacroPanel::Delete); }},
        {"import", Kind::Patterns, paths().patterns, [&] {
             Click(ids::kMacroPanelFirst + 11);
             Click(ids::kMacroPanelFirst + 34);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        warnings_.clear();
        warningTexts_.clear();
        const std::string before = ReadFile(c.file);
        std::filesystem::permissions(c.file, std::filesystem::perms::owner_read);
        c.act();
        std::filesystem::permissions(c.file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        ASSERT_EQ(warnings_, std::vector<int>{MacroPanel::kWarnListNotWritten});
        EXPECT_TRUE(warningTexts_[0].contains(QString::fromStdString(c.file))) << warningTexts_[0].toStdString();
        EXPECT_TRUE(warningTexts_[0].contains(QString::fromLocal8Bit(std::strerror(EACCES))));
        EXPECT_EQ(ReadFile(c.file), before);
        EXPECT_EQ(rows(c.kind), c.kind == Kind::Macros ? macrosBefore : patternsBefore);
    }
}

TEST_F(MacroPanelTest, FullListsRefuseNewAndImportWithWarning13)
{
    const MacroStore macros(paths().macros);
    MacroList full;
    for (int i = 0; i < 100; ++i) {
        MacroRecord r;
        r.number = i;
        r.name = "M" + std::to_string(i);
        full.Append(r);
    }
    ASSERT_TRUE(macros.SaveMacroSetting(full));
    bool asked = false;
    SetFileChooser([&](FileKind, const QString&) {
        asked = true;
        return QString();
    });
    Open();
    AnswerWarnings(true);
    Click(ids::kMacroPanelFirst + 31);
    Click(ids::kMacroPanelFirst + 34);
    EXPECT_EQ(warnings_, (std::vector<int>{13, 13}));
    EXPECT_FALSE(asked);
    EXPECT_EQ(rows(Kind::Macros).size(), 100);
}

TEST_F(MacroPanelTest, ChoosingAMacroOrPatternForAButton)
{
    Open();
    ProfileSettings& profile = dialog_->currentProfile();

    // The button's own macro is the first selection; OK takes the chosen row's number and repeat.
    answerSelection<dialogs::CSelMacroDlg>([](dialogs::CSelMacroDlg& dlg) {
        EXPECT_EQ(dlg.selectedIndex(), 0);
        dlg.dispatch(window::MsgCommand, dialogs::CSelMacroDlg::IdOk, 0);
    });
    EXPECT_TRUE(panel().chooseMacroForButton(3));
    EXPECT_EQ(profile.buttons[3].source, 0);
    EXPECT_EQ(profile.buttons[3].repeatType, 1);
    EXPECT_EQ(profile.buttons[3].repeatCount, 3);

    answerSelection<dialogs::CSelMacroDlg>([](dialogs::CSelMacroDlg& dlg) {
        dlg.dispatch(window::MsgListBoxPress, 1, 0);
        dlg.dispatch(window::MsgCommand, dialogs::CSelMacroDlg::IdOk, 0);
    });
    EXPECT_TRUE(panel().chooseMacroForButton(2));
    EXPECT_EQ(profile.buttons[2].function, fn::kMacro);
    EXPECT_EQ(profile.buttons[2].source, 5);

    const ButtonAssignment before = profile.buttons[5];
    answerSelection<dialogs::CSelPressureGunDlg>([](dialogs::CSelPressureGunDlg& dlg) {
        dlg.dispatch(window::MsgCommand, dialogs::CSelPressureGunDlg::IdCancel, 0);
    });
    EXPECT_FALSE(panel().choosePatternForButton(5));
    EXPECT_EQ(profile.buttons[5].function, before.function);

    answerSelection<dialogs::CSelPressureGunDlg>([](dialogs::CSelPressureGunDlg& dlg) {
        EXPECT_EQ(dlg.selectedIndex(), 0);
        dlg.dispatch(window::MsgListBoxPress, 8, 0);
        dlg.dispatch(window::MsgCommand, dialogs::CSelPressureGunDlg::IdOk, 0);
    });
    EXPECT_TRUE(panel().choosePatternForButton(5));
    EXPECT_EQ(profile.buttons[5].function, fn::kRecoil);
    EXPECT_EQ(profile.buttons[5].source, 8);
    EXPECT_EQ(panel().list(Kind::Patterns)->rowCount(), 9);
}

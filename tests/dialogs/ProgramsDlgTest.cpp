#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>
#include <QTimer>

#include "dialogs/CProgramsDlg.h"
#include "platform/window/messages/Messages.h"
#include "skin/controls/CClrEdit.h"
#include "skin/controls/CListBoxEx.h"
#include "skin/controls/CPngListBtn.h"
#include "skin/picture/BitmapToRegion.h"
#include "skin/values/SkinFile.h"
#include "skin/values/SkinPath.h"
#include "support/ScratchSkin.h"

using namespace quillet::dialogs;
using namespace quillet::window;
using quillet::ProgramRules;

namespace {

class ProgramsSkin : public quillet::test::ScratchSkin {
public:
    ProgramsSkin()
        : ScratchSkin("[GLOBAL]\nFONT=DejaVu Sans\n[MAINSCREEN]\nMain3=bg.png\n"
                      "[PROGRAMS_POS]\n1=btn,354,12,34,34,,FALSE\n2=btn,124,496,120,40,OK,FALSE\n"
                      "3=btn,256,496,120,40,Cancel,FALSE\n6=,24,104,352,224,,FALSE\n7=btn,256,340,120,40,Add,FALSE\n"
                      "8=btn,24,388,170,40,Choose,FALSE\n9=btn,206,388,170,40,Remove,FALSE\n10=,24,340,224,40,,FALSE\n"
                      "[PROGRAMS_TEXT]\n1=,24,18,320,30,Programs for %1,FALSE\n2=,24,54,352,44,Hint,FALSE\n"
                      "3=,24,436,352,52,,FALSE\n4=,24,340,236,40,Executable or window class,FALSE\n"
                      "5=,24,436,352,52,Bad name,FALSE\n6=,24,436,352,52,Listed for %1,FALSE\n"
                      "7=,24,436,352,52,Full,FALSE\n")
    {
        Save("bg.png", Solid(400, 560, QColor(40, 40, 40)));
        Save("btn_normal.png", Solid(120, 40, QColor(40, 40, 40)));
    }
};

class ProgramsDlgTest : public testing::Test {
protected:
    ProgramsSkin skin_;
    ProgramRules rules_;
    std::vector<QString> names_{"Office", "Racing", "Sniper", "", "", ""};

    void SetUp() override
    {
        rules_.Add(1, "supertuxkart");
        rules_.Add(2, "xonotic");
    }
    void Click(CProgramsDlg& dlg, int id) { QTest::mouseClick(dlg.button(id), Qt::LeftButton); }
    static QStringList Rows(CProgramsDlg& dlg)
    {
        QStringList rows;
        for (int i = 0; i < dlg.list()->count(); ++i) rows << dlg.list()->item(i)->text();
        return rows;
    }
};

TEST_F(ProgramsDlgTest, TypedAndChosenNamesAreAddedAndTheListComesBackOnOk)
{
    CProgramsDlg dlg(nullptr, 1, names_, rules_);
    dlg.setExecutableChooser([] { return QStringLiteral("/usr/games/Steam"); });
    dlg.show();
    EXPECT_EQ(dlg.size(), QSize(400, 560));
    EXPECT_EQ(Rows(dlg), QStringList{"supertuxkart"});

    QTest::keyClicks(dlg.nameEdit(), "  minetest ");
    Click(dlg, CProgramsDlg::IdAdd);
    EXPECT_TRUE(dlg.nameEdit()->text().isEmpty());
    QTest::keyClicks(dlg.nameEdit(), "MINETEST");
    QTest::keyClick(dlg.nameEdit(), Qt::Key_Return);  // already listed here: nothing happens
    Click(dlg, CProgramsDlg::IdChoose);                // the executable's name, without its folder
    EXPECT_EQ(Rows(dlg), (QStringList{"supertuxkart", "minetest", "Steam"}));
    EXPECT_TRUE(dlg.problem().isEmpty());

    QTimer::singleShot(0, &dlg, [&] { Click(dlg, CProgramsDlg::IdOk); });
    EXPECT_EQ(dlg.doModal(), ResultOk);
    EXPECT_EQ(dlg.programs(), (std::vector<std::string>{"supertuxkart", "minetest", "Steam"}));
}

TEST_F(ProgramsDlgTest, NamesOfAnotherProfileAndBadNamesAreRefusedWithAReason)
{
    CProgramsDlg dlg(nullptr, 1, names_, rules_);
    dlg.show();
    dlg.addName("Xonotic");
    EXPECT_EQ(dlg.problem(), "Listed for Sniper");
    dlg.addName("/usr/bin/x");
    EXPECT_EQ(dlg.problem(), "Bad name");
    dlg.addName("ok");
    EXPECT_TRUE(dlg.problem().isEmpty());
    EXPECT_EQ(Rows(dlg), (QStringList{"supertuxkart", "ok"}));
}

TEST_F(ProgramsDlgTest, RemoveTakesTheClickedRowAndCancelKeepsNothing)
{
    CProgramsDlg dlg(nullptr, 1, names_, rules_);
    dlg.show();
    dlg.addName("a");
    dlg.addName("b");
    EXPECT_FALSE(dlg.button(CProgramsDlg::IdRemove)->isEnabled());
    QTest::mouseClick(dlg.list()->viewport(), Qt::LeftButton, {}, dlg.list()->visualItemRect(dlg.list()->item(1)).center());
    QCoreApplication::processEvents();  // the list posts the row it was pressed on
    EXPECT_TRUE(dlg.button(CProgramsDlg::IdRemove)->isEnabled());
    Click(dlg, CProgramsDlg::IdRemove);
    EXPECT_EQ(Rows(dlg), (QStringList{"supertuxkart", "b"}));

    QTimer::singleShot(0, &dlg, [&] { QTest::keyClick(&dlg, Qt::Key_Escape); });
    EXPECT_EQ(dlg.doModal(), ResultCancel);
}

}  // namespace

// The event list and the name lists.
#include <gtest/gtest.h>

#include <QTest>

#include "../skin_toolkit/MessageRecorder.h"
#include "macro/windows/CListBoxMacro.h"
#include "macro/windows/CListBoxMacroName.h"
#include "platform/window/messages/Clock.h"
#include "platform/window/messages/Messages.h"
#include "skin/controls/CBitmapListBtn.h"
#include "skin/controls/CBtnMenu.h"
#include "skin/controls/CPngListBtn.h"

using namespace quillet::macro;
using namespace quillet::window;

TEST(CListBoxMacroName, MarkNumbersFollowTheMousePicture)
{
    const int shown[] = {0, 1, 2, 3, 6, 4, 5, 7, 8};
    for (int mark = 0; mark <= 8; ++mark) EXPECT_EQ(CListBoxMacroName::MarkNumber(mark), shown[mark]) << mark;
}

TEST(CListBoxMacroName, RowsReportClicksAndMenuCommands)
{
    MessageRecorder owner;
    owner.resize(400, 400);
    auto* list = new CListBoxMacroName(&owner);
    list->setGeometry(0, 0, 288, 328);
    for (const char* name : {"One", "Two", "Three"}) list->addRow(name);
    list->setUseMark(1, 4);
    owner.show();
    EXPECT_EQ(list->useMark(1), 4);
    EXPECT_EQ(list->useMark(7), -1);

    QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(40, CListBoxMacroName::kRowHeight * 2 + 5));
    EXPECT_EQ(list->selectedRow(), 2);
    EXPECT_EQ(owner.take(MsgListRowClick), (std::vector<RecordedMessage>{{MsgListRowClick, 2, 0}}));
    QTest::mouseDClick(list, Qt::LeftButton, {}, QPoint(40, 5));
    EXPECT_EQ(owner.take(MsgListRowDoubleClick).size(), 1u);

    // The row's button opens the command menu; its delete entry names that row.
    QTest::mouseClick(list->rowButton(1), Qt::LeftButton, {}, QPoint(3, 3));
    QCoreApplication::sendPostedEvents();
    ASSERT_NE(list->commandMenu(), nullptr);
    ASSERT_EQ(list->commandMenu()->entries().size(), 3u);
    EXPECT_EQ(list->commandMenu()->entries()[2].text, "Delete");
    Clock::Override([] { return qint64(1) << 40; });   // past the click guard
    QTest::mouseClick(list->commandMenu()->row(2), Qt::LeftButton, {}, QPoint(3, 3));
    Clock::Override({});
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(owner.take(MsgListRowCommand), (std::vector<RecordedMessage>{{MsgListRowCommand, 1, kCommandDelete}}));
    EXPECT_EQ(list->commandMenu(), nullptr);

    list->deleteAllRows();
    EXPECT_EQ(list->rowCount(), 0);
    EXPECT_EQ(list->selectedRow(), -1);
}

TEST(CListBoxMacro, DeletingTheLastRowSelectsTheNewLastRow)
{
    CListBoxMacro list;
    list.addRow("A", CListBoxMacro::KindPress);
    list.addRow("Delay 5 ms", CListBoxMacro::KindDelay);
    list.addRow("A", CListBoxMacro::KindRelease);
    list.setCurrentRow(2);
    list.deleteRow(2);
    EXPECT_EQ(list.currentRow(), 1);
    list.setCurrentRow(0);
    list.deleteRow(0);
    EXPECT_EQ(list.currentRow(), 0);
    EXPECT_EQ(list.rowKind(0), CListBoxMacro::KindDelay);
    EXPECT_EQ(list.rowKind(5), -1);
}

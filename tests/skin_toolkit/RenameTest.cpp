#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "FixtureSkin.h"
#include "MessageRecorder.h"
#include "platform/window/messages/Messages.h"
#include "skin/controls/CBitmapBtn.h"
#include "skin/controls/CRename.h"

using namespace quillet::skin;
using namespace quillet::window;

namespace {

class RenameTest : public testing::Test {
protected:
    void SetUp() override
    {
        owner_.resize(300, 200);
        owner_.show();
        owner_.activateWindow();
        InlineEditValue = -7;
        InlineEditCommitPending = false;
        rename_ = new CRename(&owner_);
        rename_->open(&owner_, QRect(40, 20, 200, 24), "100", 5);
        QCoreApplication::processEvents();
    }
    void type(const QString& text)
    {
        rename_->editor()->selectAll();
        QTest::keyClicks(rename_->editor(), text);
    }
    std::vector<RecordedMessage> done() { return owner_.take(MsgInlineEditDone); }

    FixtureSkin skin_;
    MessageRecorder owner_;
    CRename* rename_ = nullptr;
};

struct CommitCase {
    const char* typed;
    int value;
};
class RenameCommitTest : public RenameTest, public testing::WithParamInterface<CommitCase> {};

TEST_P(RenameCommitTest, EnterCommitsTheNumber)
{
    ASSERT_TRUE(rename_->editing());
    EXPECT_EQ(rename_->editor()->text(), "100");
    EXPECT_EQ(rename_->editor()->selectedText(), "100");
    type(GetParam().typed);
    QTest::keyClick(rename_->editor(), Qt::Key_Return);
    EXPECT_FALSE(rename_->editing());
    EXPECT_EQ(InlineEditValue, GetParam().value);
    EXPECT_TRUE(InlineEditCommitPending);
    EXPECT_EQ(rename_->text(), GetParam().typed);
    EXPECT_EQ(done(), (std::vector<RecordedMessage>{{MsgInlineEditDone, quint64(MessageWindow::Handle(rename_)), 0}}));
}
INSTANTIATE_TEST_SUITE_P(Texts, RenameCommitTest,
                         testing::Values(CommitCase{"250", 250}, CommitCase{"abc", 0}, CommitCase{"12ab", 12},
                                         CommitCase{"-5", 0}));

TEST_F(RenameTest, EscapeAbandonsTheEdit)
{
    type("999");
    QTest::keyClick(rename_->editor(), Qt::Key_Escape);
    EXPECT_FALSE(rename_->editing());
    EXPECT_EQ(rename_->text(), "100");
    EXPECT_EQ(InlineEditValue, -7);
    EXPECT_FALSE(InlineEditCommitPending);
    EXPECT_TRUE(done().empty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(rename_->editor(), nullptr);
    // Reused for the next edit.
    rename_->open(&owner_, QRect(40, 50, 200, 24), "7", 5);
    EXPECT_TRUE(rename_->editing());
}

TEST_F(RenameTest, FocusLossCommits)
{
    type("42");
    QLineEdit other(&owner_);
    other.show();
    other.setFocus();
    QCoreApplication::processEvents();
    EXPECT_FALSE(rename_->editing());
    EXPECT_EQ(InlineEditValue, 42);
    EXPECT_EQ(done().size(), 1u);
}

TEST_F(RenameTest, LengthLimitRefusesTheSixthCharacter)
{
    type("123456");
    EXPECT_EQ(rename_->editor()->text(), "12345");
}

TEST_F(RenameTest, ClickOutsideCommitsBeforeTheClickedButtonReports)
{
    // Skinned buttons take no focus, so the edit keeps it: the press itself must commit.
    auto* ok = new CBitmapBtn(&owner_);
    ok->setControlId(2);
    ok->setGeometry(40, 120, 80, 30);
    ok->show();
    type("250");
    QTest::mouseClick(ok, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(rename_->editing());
    EXPECT_EQ(InlineEditValue, 250);
    const auto msgs = owner_.take();
    ASSERT_EQ(msgs.size(), 2u);
    EXPECT_EQ(msgs[0].msg, MsgInlineEditDone);   // before OK acts on the value
    EXPECT_EQ(msgs[1].msg, MsgCommand);

    // A press on the owner's empty background commits as well.
    rename_->open(&owner_, QRect(40, 20, 200, 24), "100", 5);
    type("7");
    QTest::mouseClick(&owner_, Qt::LeftButton, {}, QPoint(280, 190));
    EXPECT_FALSE(rename_->editing());
    EXPECT_EQ(InlineEditValue, 7);
    EXPECT_EQ(done().size(), 1u);
}

TEST_F(RenameTest, RightButtonOnTheEditIsIgnored)
{
    type("42");
    // Through the window, as the window system delivers it (this is what opens context menus).
    QTimer::singleShot(200, [] {
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    });
    const QPoint at = rename_->editor()->mapTo(&owner_, QPoint(10, 10));
    QTest::mouseClick(owner_.windowHandle(), Qt::RightButton, {}, at);
    QCoreApplication::processEvents();
    EXPECT_TRUE(rename_->editing());
    EXPECT_EQ(rename_->editor()->text(), "42");
    EXPECT_TRUE(done().empty());
    QTest::keyClick(rename_->editor(), Qt::Key_Return);
    EXPECT_EQ(InlineEditValue, 42);
}

}  // namespace

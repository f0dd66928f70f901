#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "FixtureSkin.h"
#include "MessageRecorder.h"
#include "platform/window/Messages.h"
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

}  // namespace

#include <gtest/gtest.h>

#include <QTimer>

#include "MessageRecorder.h"
#include "platform/window/Messages.h"
#include "platform/window/WindowTitles.h"

using namespace quillet::window;

namespace {

TEST(WindowTest, PostedMessagesQueueSentOnesAreDirect)
{
    MessageRecorder w;
    EXPECT_TRUE(MessageWindow::Post(&w, 0x446, 7, 10003));
    EXPECT_TRUE(w.messages.empty());   // not before the event loop runs
    MessageWindow::Send(&w, 0x481, 1, 2);
    ASSERT_EQ(w.messages.size(), 1u);
    EXPECT_EQ(w.messages[0], (RecordedMessage{0x481, 1, 2}));
    EXPECT_EQ(w.take(), (std::vector<RecordedMessage>{{0x481, 1, 2}, {0x446, 7, 10003}}));
    EXPECT_FALSE(MessageWindow::Post(nullptr, 1, 0, 0));
}

TEST(WindowTest, TitledWindowsAreFoundWhileTheyLive)
{
    const QString title = "Norvale Quillet_Warning";
    EXPECT_FALSE(WindowExists(title));
    {
        MessageRecorder w;
        w.setFindableTitle(title);
        EXPECT_EQ(w.windowTitle(), title);
        EXPECT_TRUE(WindowExists(title));
        EXPECT_TRUE(PostToWindow(title, 0x10, 0, 0));
        EXPECT_EQ(SendToWindow(title, 0x501, 3, 4), std::optional<qint64>(0));
        EXPECT_EQ(w.take(), (std::vector<RecordedMessage>{{0x501, 3, 4}, {0x10, 0, 0}}));
    }
    EXPECT_FALSE(WindowExists(title));
    EXPECT_FALSE(PostToWindow(title, 0x10, 0, 0));
    EXPECT_EQ(SendToWindow(title, 0x10, 0, 0), std::nullopt);
}

class TimerWindow : public MessageWindow {
public:
    std::vector<int> fired;
protected:
    void onTimer(int id) override
    {
        fired.push_back(id);
        if (fired.size() == 3) killTimer(id);
    }
};

TEST(WindowTest, TimersByIdAndModalRuns)
{
    TimerWindow w;
    w.setTimer(1001, 1);
    EXPECT_TRUE(w.timerActive(1001));
    while (w.fired.size() < 3) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_FALSE(w.timerActive(1001));
    EXPECT_EQ(w.fired, (std::vector<int>{1001, 1001, 1001}));

    QTimer::singleShot(0, &w, [&] { w.endModal(ResultOk); });
    EXPECT_EQ(w.runModal(), ResultOk);
    EXPECT_FALSE(w.isVisible());
    QTimer::singleShot(0, &w, [&] { w.close(); });
    EXPECT_EQ(w.runModal(), ResultCancel);
}

TEST(WindowTest, ModalRunSurvivesItsWindowBeingDestroyed)
{
    auto* parent = new MessageRecorder;
    auto* dialog = new MessageRecorder(parent, Qt::Dialog);
    QTimer::singleShot(0, [parent] { delete parent; });
    EXPECT_EQ(dialog->runModal(), ResultCancel);
}

TEST(WindowTest, CaptureKeepsThePointer)
{
    MessageRecorder w;
    w.show();
    w.setCapture();
    EXPECT_TRUE(w.hasCapture());
    w.releaseCapture();
    EXPECT_FALSE(w.hasCapture());
}

TEST(WindowTest, ParamHalves)
{
    EXPECT_EQ(MakeParam(0xFFFF, 8), 0x8FFFFu);
    EXPECT_EQ(LowWord(0x1234ABCD), 0xABCD);
    EXPECT_EQ(HighWord(0x1234ABCD), 0x1234);
}

}  // namespace

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTimer>

#include "MessageRecorder.h"
#include "platform/window/messages/Messages.h"
#include "platform/window/messages/WindowTitles.h"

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

TEST(WindowTest, HandlesOfDestroyedWindowsResolveToNothing)
{
    auto* first = new MessageRecorder;
    const qint64 handle = MessageWindow::Handle(first);
    EXPECT_EQ(MessageWindow::Handle(first), handle);   // stable, so a handle identifies its window
    EXPECT_EQ(MessageWindow::FromHandle<MessageRecorder>(handle), first);
    EXPECT_EQ(MessageWindow::FromHandle<QLineEdit>(handle), nullptr);   // not that kind of window
    delete first;
    // A window rebuilt in its place (quite likely at the same address) is not the old one.
    auto* rebuilt = new MessageRecorder;
    EXPECT_EQ(MessageWindow::FromHandle<MessageRecorder>(handle), nullptr);
    EXPECT_NE(MessageWindow::Handle(rebuilt), handle);
    delete rebuilt;
    EXPECT_EQ(MessageWindow::Handle(nullptr), 0);
    EXPECT_EQ(MessageWindow::FromHandle<QWidget>(0), nullptr);
    EXPECT_EQ(MessageWindow::FromHandle<QWidget>(-1), nullptr);
}

QStringList g_warnings;
void CollectWarnings(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg) g_warnings << text;
}

TEST(WindowTest, MessagesToWidgetsThatTakeNoneAreReported)
{
    QWidget container;   // a page container that is no message window
    MessageRecorder window;
    g_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(CollectWarnings);
    MessageWindow::Post(&window, 0x446, 0, 0);
    MessageWindow::Send(&window, 0x446, 0, 0);
    EXPECT_TRUE(g_warnings.isEmpty());
    MessageWindow::Post(&container, 0x3420, 1, 0);
    MessageWindow::Send(&container, 0x111, 2, 0);
    QCoreApplication::sendPostedEvents();
    qInstallMessageHandler(previous);
    ASSERT_EQ(g_warnings.size(), 2) << g_warnings.join('\n').toStdString();
    EXPECT_TRUE(g_warnings[0].contains("0x3420")) << g_warnings[0].toStdString();
    EXPECT_TRUE(g_warnings[1].contains("0x111")) << g_warnings[1].toStdString();
}

TEST(WindowTest, ParamHalves)
{
    EXPECT_EQ(MakeParam(0xFFFF, 8), 0x8FFFFu);
    EXPECT_EQ(LowWord(0x1234ABCD), 0xABCD);
    EXPECT_EQ(HighWord(0x1234ABCD), 0x1234);
}

}  // namespace

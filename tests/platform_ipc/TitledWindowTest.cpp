#include "platform/window/ipc/BusThread.h"
#include "platform/window/ipc/TitledWindow.h"
#include "support/WaitFor.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QThread>
#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <mutex>
#include <vector>

using namespace quillet::ipc;

namespace {

QCoreApplication& App()
{
    static int argc = 1;
    static char name[] = "platform_ipc_test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// A window of another process, serving until it receives message 0x10.
class Peer {
public:
    explicit Peer(const QString& title)
    {
        process.start(IPC_PEER, {"serve", title});
        process.waitForReadyRead(20000);
        ready = process.readLine().trimmed();
    }
    ~Peer()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(2000);
        }
    }
    QStringList lines(int count)
    {
        QStringList out;
        while (out.size() < count && (process.canReadLine() || process.waitForReadyRead(5000)))
            while (process.canReadLine() && out.size() < count)
                out << QString::fromUtf8(process.readLine().trimmed());
        return out;
    }
    QProcess process;
    QByteArray ready;
};

QString RunPeer(const QStringList& args)
{
    QProcess p;
    p.start(IPC_PEER, args);
    // Keep serving our own windows while the peer talks to them; its end may be handled
    // inside the event loop, so the wait asks for the state.
    if (!quillet::test::WaitFor([&] { return p.state() == QProcess::NotRunning; }, 10000)) {
        p.kill();
        p.waitForFinished(5000);
    }
    return QString::fromUtf8(p.readAllStandardOutput().trimmed());
}

}  // namespace

TEST(TitledWindow, BusNamesAreDerivedFromTheTitle)
{
    const std::pair<QString, QString> cases[] = {
        {"Norvale Quillet_Hid", "org.norvale.Quillet.Window.Norvale_20Quillet_5FHid"},
        {"Norvale Quillet", "org.norvale.Quillet.Window.Norvale_20Quillet"},
        {"OSDMain", "org.norvale.Quillet.Window.OSDMain"},
        {"9lives", "org.norvale.Quillet.Window._39lives"},
        {QString::fromUtf8("Ř"), "org.norvale.Quillet.Window._C5_98"},
        {"", "org.norvale.Quillet.Window._"},
    };
    for (const auto& [title, name] : cases)
        EXPECT_EQ(BusNameForTitle(title).toStdString(), name.toStdString());
    EXPECT_EQ(ObjectPathForTitle("OSDMain").toStdString(), "/org/norvale/Quillet/Window/OSDMain");
}

TEST(TitledWindow, InProcessPostIsQueuedAndSendIsDirect)
{
    App();
    QList<quint32> seen;
    TitledWindow window("Local Window", [&](quint32 msg, quint64 w, qint64 l) -> qint64 {
        seen << msg;
        return static_cast<qint64>(w) * l;
    });
    EXPECT_TRUE(window.onBus());
    EXPECT_TRUE(WindowExists("Local Window"));
    EXPECT_TRUE(PostToWindow("Local Window", 0x505, 0, 0));
    EXPECT_TRUE(seen.isEmpty()) << "a posted message waits for the event loop";
    EXPECT_EQ(SendToWindow("Local Window", 0x4FF, 6, 7), std::optional<qint64>(42));
    EXPECT_EQ(seen, QList<quint32>({0x4FF}));
    QCoreApplication::processEvents();
    EXPECT_EQ(seen, QList<quint32>({0x4FF, 0x505}));
    // Another process reaches it over the bus.
    EXPECT_EQ(RunPeer({"send", "Local Window", "1", "2", "3"}), "6");
}

TEST(TitledWindow, OtherProcessesPostAndSendOverTheBus)
{
    App();
    Peer peer("Norvale Quillet");
    ASSERT_EQ(peer.ready, "ready 1");
    EXPECT_TRUE(WindowExists("Norvale Quillet"));
    EXPECT_FALSE(WindowExists("Norvale Quillet_Hid"));

    EXPECT_TRUE(PostToWindow("Norvale Quillet", 0x506, 2, 3));
    EXPECT_TRUE(PostToWindow("Norvale Quillet", 0x111, 0xFFFFFFFFull, 0));
    EXPECT_EQ(SendToWindow("Norvale Quillet", 0x4FF, 1, -5), std::optional<qint64>(0x4FF + 1 - 5));
    EXPECT_EQ(peer.lines(3), QStringList({"1286 2 3", "273 4294967295 0", "1279 1 -5"}))
        << "messages arrive in the order they were sent";

    // The title is taken: a second owner stays off the bus.
    EXPECT_EQ(RunPeer({"serve", "Norvale Quillet"}), "ready 0");

    EXPECT_TRUE(PostToWindow("Norvale Quillet", 0x10, 0, 0));
    ASSERT_TRUE(peer.process.waitForFinished(5000));
    // The bus releases a name when it notices the owner's connection closed, which can come
    // after the process has ended.
    QElapsedTimer released;
    released.start();
    while (WindowExists("Norvale Quillet") && released.elapsed() < 10000) QTest::qWait(10);
    EXPECT_FALSE(WindowExists("Norvale Quillet"));
    EXPECT_FALSE(PostToWindow("Norvale Quillet", 0x505, 0, 0));
    EXPECT_EQ(SendToWindow("Norvale Quillet", 0x4FF, 0, 0, 2000), std::nullopt);
}

// The window's thread is held in a handler; its bus object, on a thread of its own, still
// answers a Post at once, and the Sends are answered in their turn with their handler's result.
TEST(TitledWindow, ABusThreadAnswersWhileTheWindowIsBusy)
{
    App();
    BusThread busThread(QStringLiteral("bus"));
    QThread windowThread;
    windowThread.start();
    std::promise<void> entered, release;
    std::shared_future<void> released = release.get_future().share();
    std::mutex lock;
    std::vector<quint32> handled;
    std::unique_ptr<TitledWindow> window;
    auto create = [&] {
        window = std::make_unique<TitledWindow>(
            "busy window",
            [&](quint32 msg, quint64, qint64) -> qint64 {
                if (msg == 1) {
                    entered.set_value();
                    released.wait();
                }
                std::lock_guard<std::mutex> locked(lock);
                handled.push_back(msg);
                return msg * 10;
            },
            nullptr, busThread.thread());
    };
    QObject context;
    context.moveToThread(&windowThread);
    QMetaObject::invokeMethod(&context, create, Qt::BlockingQueuedConnection);
    ASSERT_TRUE(window->onBus());

    // Another connection, so the calls go through the bus as another program's do.
    QDBusConnection caller = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("caller"));
    auto call = [&](const char* method, quint32 msg) {
        QDBusMessage m = QDBusMessage::createMethodCall(BusNameForTitle("busy window"), ObjectPathForTitle("busy window"),
                                                        QString::fromLatin1(kWindowInterface), QString::fromLatin1(method));
        m << static_cast<uint>(msg) << Q_UINT64_C(0) << Q_INT64_C(0);
        return caller.asyncCall(m, 20000);
    };
    QDBusPendingCall first = call("Send", 1);
    entered.get_future().wait();
    QDBusPendingCall post = call("Post", 2);
    post.waitForFinished();
    EXPECT_FALSE(post.isError()) << post.error().message().toStdString();
    QDBusPendingCall second = call("Send", 3);
    EXPECT_FALSE(first.isFinished()) << "the Post was answered after the handler";
    release.set_value();
    first.waitForFinished();
    second.waitForFinished();
    EXPECT_EQ(first.reply().arguments().value(0).toLongLong(), 10);
    EXPECT_EQ(second.reply().arguments().value(0).toLongLong(), 30);
    {
        std::lock_guard<std::mutex> locked(lock);
        EXPECT_EQ(handled, (std::vector<quint32>{1, 2, 3})) << "one sender's messages keep their order";
    }
    QMetaObject::invokeMethod(&context, [&] { window.reset(); }, Qt::BlockingQueuedConnection);
    windowThread.quit();
    windowThread.wait();
    QDBusConnection::disconnectFromBus(QStringLiteral("caller"));
}

TEST(TitledWindow, PostsRightBeforeExitArrive)
{
    App();
    Peer peer("OSDMain");
    ASSERT_EQ(peer.ready, "ready 1");
    EXPECT_EQ(RunPeer({"post", "OSDMain", "2", "0", "0"}), "posted");
    EXPECT_EQ(peer.lines(1), QStringList({"2 0 0"}));
    EXPECT_EQ(RunPeer({"post", "Nobody Here", "2", "0", "0"}), "unreachable");
}

TEST(TitledWindow, WorksInProcessWithoutASessionBus)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
    env.remove("DISPLAY");
    p.setProcessEnvironment(env);
    p.start(IPC_PEER, {"serve", "Lonely"});
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.readAllStandardOutput().trimmed(), "ready 0");
}

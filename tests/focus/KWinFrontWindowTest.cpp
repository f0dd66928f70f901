// The KWin source against a stand-in of KWin's scripting interface on a private session bus:
// the stand-in loads the script file it is given and, on start(), does what the script does
// in KWin: it calls back the bus name and object the script names.
#include <gtest/gtest.h>

#include "support/CoreApp.h"
#include "support/WaitFor.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <functional>
#include <mutex>
#include <unistd.h>

#include "desktop/focus/KWinFrontWindow.h"

using quillet::platform::FrontWindowInfo;
using quillet::platform::KWinFrontWindow;

namespace {

using quillet::test::WaitFor;

QCoreApplication& App()
{
    return quillet::test::EnsureCoreApp();
}

// org.kde.KWin /Scripting, org.kde.kwin.Scripting: loadScript, isScriptLoaded, unloadScript, start.
class FakeScripting : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.path() != "/Scripting" || message.interface() != "org.kde.kwin.Scripting")
            return false;
        const QList<QVariant> args = message.arguments();
        std::lock_guard lock(mutex);
        calls << message.member();
        if (message.member() == "loadScript" && args.size() == 2) {
            if (loaded.contains(args[1].toString()))
                return connection.send(message.createReply(-1));
            QFile file(args[0].toString());
            file.open(QIODevice::ReadOnly);
            script = QString::fromUtf8(file.readAll());
            scriptMode = QFileInfo(file).permissions();
            loaded << args[1].toString();
            return connection.send(message.createReply(0));
        }
        if (message.member() == "isScriptLoaded" && args.size() == 1)
            return connection.send(message.createReply(loaded.contains(args[0].toString())));
        if (message.member() == "unloadScript" && args.size() == 1)
            return connection.send(message.createReply(loaded.removeAll(args[0].toString()) > 0));
        if (message.member() == "start") {
            connection.send(message.createReply());
            // What the script does for the window that is active: call back whom it names.
            const auto m = QRegularExpression(R"re(callDBus\("([^"]+)", "([^"]+)", "([^"]+)", "([^"]+)")re").match(script);
            if (m.hasMatch()) {
                QDBusMessage call = QDBusMessage::createMethodCall(m.captured(1), m.captured(2), m.captured(3), m.captured(4));
                call << QStringLiteral("RacerGame") << QStringLiteral("racer") << QString::number(::getpid());
                connection.send(call);
            }
            return true;
        }
        return connection.send(message.createErrorReply(QDBusError::UnknownMethod, message.member()));
    }

    std::mutex mutex;
    QStringList calls;
    QStringList loaded;
    QString script;
    QFile::Permissions scriptMode;
};

// Its own thread and connection: the source's calls block the test's thread until answered.
class FakeKWin : public QThread {
public:
    ~FakeKWin() override
    {
        quit();
        wait();
    }
    FakeScripting& scripting() { return *scripting_; }
    std::atomic<bool> ready{false};

private:
    FakeScripting* scripting_ = nullptr;

protected:
    void run() override
    {
        {
            FakeScripting scripting;  // lives in this thread, where its messages are handled
            scripting_ = &scripting;
            QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "fake-kwin");
            bus.registerVirtualObject("/Scripting", &scripting);
            bus.registerService("org.kde.KWin");
            ready = true;
            exec();
            bus.unregisterService("org.kde.KWin");
            bus.unregisterObject("/Scripting");
        }
        QDBusConnection::disconnectFromBus("fake-kwin");
    }
};

TEST(KWinFrontWindow, LoadsItsScriptWhichCallsBackAndUnloadsItAtTheEnd)
{
    App();
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    FakeKWin kwin;
    kwin.start();
    ASSERT_TRUE(WaitFor([&] { return kwin.ready.load(); }));

    std::vector<FrontWindowInfo> seen;
    {
        KWinFrontWindow source;
        QObject::connect(&source, &KWinFrontWindow::frontChanged, [&](const FrontWindowInfo& w) { seen.push_back(w); });
        ASSERT_TRUE(source.start()) << source.error().toStdString();
        ASSERT_TRUE(WaitFor([&] { return !seen.empty(); })) << "the script's call did not arrive";
        const QString self = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        EXPECT_EQ(seen[0], (FrontWindowInfo{self, "racer", "RacerGame"}));
        std::lock_guard lock(kwin.scripting().mutex);
        EXPECT_EQ(kwin.scripting().calls, (QStringList{"isScriptLoaded", "loadScript", "start"}));
        EXPECT_TRUE(kwin.scripting().script.contains(QDBusConnection::sessionBus().baseService()));
        EXPECT_TRUE(kwin.scripting().script.contains("windowActivated || workspace.clientActivated"));
        EXPECT_EQ(kwin.scripting().scriptMode & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
        EXPECT_EQ(QDir(runtime.path()).entryList(QDir::Files).size(), 1);

        // Another client of the session bus cannot say which window is in front.
        QDBusConnection intruder = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "intruder");
        QDBusMessage call = QDBusMessage::createMethodCall(QDBusConnection::sessionBus().baseService(),
                                                           KWinFrontWindow::kObjectPath,
                                                           "org.norvale.Quillet.FrontWindow", "Activated");
        call << QStringLiteral("Intruder") << QStringLiteral("intruder") << QStringLiteral("1");
        QDBusPendingCall pending = intruder.asyncCall(call);
        ASSERT_TRUE(WaitFor([&] { return pending.isFinished(); })) << "the call was answered after the slot ran";
        EXPECT_EQ(seen.size(), 1u);
        QDBusConnection::disconnectFromBus("intruder");
    }
    {
        std::lock_guard lock(kwin.scripting().mutex);
        EXPECT_EQ(kwin.scripting().calls.last(), "unloadScript");
        EXPECT_TRUE(kwin.scripting().loaded.isEmpty());
    }
    EXPECT_TRUE(QDir(runtime.path()).entryList(QDir::Files).isEmpty()) << "the script file stays";

    // A script left by an agent that died is replaced, not kept.
    {
        std::lock_guard lock(kwin.scripting().mutex);
        kwin.scripting().loaded << KWinFrontWindow::kPluginName;
        kwin.scripting().calls.clear();
    }
    {
        KWinFrontWindow source;
        ASSERT_TRUE(source.start()) << source.error().toStdString();
        std::lock_guard lock(kwin.scripting().mutex);
        EXPECT_EQ(kwin.scripting().calls, (QStringList{"isScriptLoaded", "unloadScript", "loadScript", "start"}));
    }
}

TEST(KWinFrontWindow, WithoutKWinOrARuntimeFolderStartFailsAndSaysWhy)
{
    App();
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    {
        KWinFrontWindow source;
        EXPECT_FALSE(source.start());
        EXPECT_TRUE(source.error().contains("KWin")) << source.error().toStdString();
    }
    qunsetenv("XDG_RUNTIME_DIR");
    KWinFrontWindow source;
    EXPECT_FALSE(source.start());
    EXPECT_TRUE(source.error().contains("XDG_RUNTIME_DIR")) << source.error().toStdString();
}

}  // namespace

// KDE Plasma on Wayland against a stand-in KWin on a private session bus: our mouse's device
// object and kcminputrc group take the values, another mouse keeps its own, kdeglobals takes the
// double-click time, and everything comes back when the agent ends and when the mouse goes away.
// A stand-in, because the real KWin cannot run here: `kwin_wayland --virtual` has no input device
// list, and `--drm` needs logind, which no test machine (nor the test VM) has.
#include "platform/os/ini/IniFile.h"
#include "desktop/pointer/DesktopPointer.h"
#include "desktop/pointer/KdeConfigFile.h"
#include "desktop/pointer/PointerBackendChoice.h"
#include "support/CoreApp.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace quillet::platform;
using quillet::test::ReadFile;
using quillet::test::TempDir;
using quillet::test::WriteFile;

namespace {

const std::string kGroup = "Libinput][14648][4353][Norvale Quillet Mouse";

class KwinPointer : public ::testing::Test {
protected:
    void SetUp() override { Start("Norvale Quillet Mouse"); }
    void Start(const QString& ourName,
               const std::string& kdeglobals =
                   "[General]\nColorScheme=Breeze\n\n[KDE]\nDoubleClickInterval=400\nSingleClick=false\n")
    {
        env_.set("XDG_CONFIG_HOME", home_.path());
        quillet::test::EnsureCoreApp();
        WriteFile(home_.file("kdeglobals"), kdeglobals);
        WriteFile(home_.file("kcminputrc"),
                  "[Libinput][1133][49291][Logitech G Mouse]\nPointerAcceleration=0.200\n\n[Mouse]\ncursorTheme=breeze\n");
        rc_ = ReadFile(home_.file("kcminputrc"));
        kwin_.start(QStringLiteral(QUILLET_FAKE_KWIN),
                    {"event5|14648|4353|" + ourName, "event6|1133|49291|Logitech G Mouse"});
        ASSERT_TRUE(kwin_.waitForStarted());
        for (int i = 0; i < 100 && !QDBusConnection::sessionBus().interface()->isServiceRegistered("org.kde.KWin"); ++i)
            QThread::msleep(50);
        ASSERT_TRUE(QDBusConnection::sessionBus().interface()->isServiceRegistered("org.kde.KWin"));
        backend_ = MakePointerBackend("kwin");
    }
    void TearDown() override { Stop(); }
    void Stop()
    {
        kwin_.kill();
        kwin_.waitForFinished();
    }
    // pointerAcceleration, flat, adaptive and scrollFactor of a device.
    std::string Device(const char* sysName)
    {
        std::string text;
        for (const char* p : {"pointerAcceleration", "pointerAccelerationProfileFlat", "pointerAccelerationProfileAdaptive",
                              "scrollFactor"}) {
            QDBusMessage call = QDBusMessage::createMethodCall("org.kde.KWin", QString("/org/kde/KWin/InputDevice/") + sysName,
                                                               "org.freedesktop.DBus.Properties", "Get");
            call << QString("org.kde.KWin.InputDevice") << QString(p);
            const QDBusMessage reply = QDBusConnection::sessionBus().call(call);
            if (reply.type() != QDBusMessage::ReplyMessage)
                return "gone";
            text += (text.empty() ? "" : " ") +
                    reply.arguments().value(0).value<QDBusVariant>().variant().toString().toStdString();
        }
        return text;
    }
    std::string Rc(const char* key) { return KdeConfigValue("kcminputrc", kGroup, key); }
    std::string Error() { return quillet::ini::GetProfileString(record_, "Mouse", "Error", "(none)"); }
    void RemoveOurMouse()
    {
        QDBusMessage call = QDBusMessage::createMethodCall("org.kde.KWin", "/org/kde/KWin/InputDevice",
                                                           "org.example.FakeKWin", "Remove");
        call << QString("event5");
        QDBusConnection::sessionBus().call(call);
    }

    TempDir home_;
    quillet::test::ScopedEnv env_;
    std::string record_ = home_.file("Pointer");
    std::string rc_;
    QProcess kwin_;
    std::unique_ptr<PointerBackend> backend_;
};

TEST_F(KwinPointer, OurMouseOnlyAndTheDesktopsValuesComeBack)
{
    const std::string own = "0 false true 1";
    const std::string other = Device("event6");
    ASSERT_EQ(Device("event5"), own);

    // Pointer speed 14, no enhanced precision, 6 wheel lines, 680 ms.
    EXPECT_EQ(ApplyPointerValues(backend_.get(), DerivePointerValues(4, 7, 0, 6, 0), record_), "kwin");
    EXPECT_EQ(Error(), "");
    EXPECT_EQ(Device("event5"), "0.4 true false 2");
    EXPECT_EQ(Device("event6"), other);
    EXPECT_EQ(Rc("PointerAcceleration") + " " + Rc("PointerAccelerationProfile") + " " + Rc("ScrollFactor"),
              "0.400 1 2.000");
    EXPECT_EQ(KdeConfigValue("kcminputrc", "Libinput][1133][49291][Logitech G Mouse", "PointerAcceleration"), "0.200");
    EXPECT_EQ(KdeConfigValue("kdeglobals", "KDE", "DoubleClickInterval"), "680");
    EXPECT_EQ(KdeConfigValue("kdeglobals", "KDE", "SingleClick"), "false");
    EXPECT_EQ(KdeConfigValue("kdeglobals", "KDE", "WheelScrollLines"), "") << "the wheel went to our mouse alone";
    // Enhanced precision and a wheel that scrolls a page (which KWin cannot take).
    EXPECT_EQ(ApplyPointerValues(backend_.get(), DerivePointerValues(10, 3, 1, 3, 1), record_), "kwin");
    EXPECT_EQ(Device("event5"), "-0.4 false true 2");

    // The agent ends with the mouse attached: the device and both files are as they were.
    EXPECT_TRUE(RestoreDesktopPointer(backend_.get(), record_)) << Error();
    EXPECT_EQ(Device("event5"), own);
    EXPECT_EQ(Device("event6"), other);
    EXPECT_EQ(ReadFile(home_.file("kcminputrc")), rc_);
    EXPECT_EQ(KdeConfigValue("kdeglobals", "KDE", "DoubleClickInterval"), "400");

    // The mouse goes away: its kcminputrc group, which KWin reads when it returns, is given back.
    EXPECT_EQ(ApplyPointerValues(backend_.get(), DerivePointerValues(4, 7, 0, 6, 0), record_), "kwin");
    RemoveOurMouse();
    EXPECT_TRUE(RestoreDesktopPointer(backend_.get(), record_)) << Error();
    EXPECT_EQ(ReadFile(home_.file("kcminputrc")), rc_);
    EXPECT_EQ(KdeConfigValue("kdeglobals", "KDE", "DoubleClickInterval"), "400");
    EXPECT_EQ(Device("event6"), other);

    // Without our mouse the double-click time, which is every mouse's, is applied all the same;
    // the rest waits for KWin to list the mouse.
    EXPECT_EQ(ApplyPointerValues(backend_.get(), DerivePointerValues(4, 7, 0, 6, 0), record_), "kwin");
    EXPECT_NE(Error().find("KWin lists no pointer of this mouse: the settings for this mouse wait for it"),
              std::string::npos)
        << Error();
    EXPECT_EQ(quillet::ini::GetProfileString(record_, "Mouse", "Outcome", ""), "waiting");
    EXPECT_EQ(KdeConfigValue("kdeglobals", "KDE", "DoubleClickInterval"), "680");
    EXPECT_EQ(ReadFile(home_.file("kcminputrc")), rc_);
    EXPECT_TRUE(RestoreDesktopPointer(backend_.get(), record_)) << Error();
    EXPECT_EQ(KdeConfigValue("kdeglobals", "KDE", "DoubleClickInterval"), "400");
}

}  // namespace

namespace {

// KDE's own reader of its files (KConfig, through kreadconfig5): what KDE programs will see.
std::string KdeReads(const char* file, const char* group, const char* key)
{
    QProcess p;
    p.start(QStringLiteral("kreadconfig5"), {"--file", file, "--group", group, "--key", key});
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed().toStdString();
}

bool HaveKdeReader()
{
    return !QStandardPaths::findExecutable(QStringLiteral("kreadconfig5")).isEmpty();
}

// KWin's device list is another program's: a name that would break out of kcminputrc's group
// header is refused, and neither file changes at all.
TEST_F(KwinPointer, ADeviceNameThatLeavesItsGroupIsRefused)
{
    if (!HaveKdeReader())
        GTEST_SKIP() << "kreadconfig5 (libkf5config-bin) is not installed";
    Stop();
    Start("Evil]\n[Keyboard]\nRepeatDelay=1\n[X");
    const std::string globals = ReadFile(home_.file("kdeglobals"));
    EXPECT_EQ(ApplyPointerValues(backend_.get(), DerivePointerValues(4, 7, 0, 6, 0), record_), "none");
    EXPECT_EQ(quillet::ini::GetProfileString(record_, "Mouse", "Outcome", ""), "refused");
    EXPECT_NE(Error().find("control characters or brackets"), std::string::npos) << Error();
    EXPECT_EQ(ReadFile(home_.file("kcminputrc")), rc_);
    EXPECT_EQ(KdeReads("kcminputrc", "Keyboard", "RepeatDelay"), "");
    EXPECT_EQ(Device("event5"), "0 false true 1");
    EXPECT_TRUE(RestoreDesktopPointer(backend_.get(), record_)) << Error();
    EXPECT_EQ(ReadFile(home_.file("kdeglobals")), globals);
    EXPECT_EQ(ReadFile(home_.file("kcminputrc")), rc_);
}

// Every byte of kdeglobals but our value stays, a Latin-1 one too; a key marked immutable
// ([$i], an administrator's) is not ours to change, as KDE's own writer says.
TEST_F(KwinPointer, KdeglobalsKeepsItsBytesAndItsImmutableKeys)
{
    if (!HaveKdeReader())
        GTEST_SKIP() << "kreadconfig5 (libkf5config-bin) is not installed";
    struct Case {
        const char* name;
        std::string globals;
        std::string applied;  // kdeglobals after the apply
        const char* doubleClick;
    };
    const std::string latin1 = "[General]\nName=caf\xe9 \xff\n\n";
    const Case cases[] = {
        {"plain", latin1 + "[KDE]\nDoubleClickInterval=400\nSingleClick=false", latin1 +
         "[KDE]\nDoubleClickInterval=680\nSingleClick=false", "680"},
        {"key_immutable", latin1 + "[KDE]\nDoubleClickInterval[$i]=500\n", latin1 + "[KDE]\nDoubleClickInterval[$i]=500\n",
         "500"},
        {"group_immutable", latin1 + "[KDE][$i]\nDoubleClickInterval=500\n", latin1 + "[KDE][$i]\nDoubleClickInterval=500\n",
         "500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stop();
        Start("Norvale Quillet Mouse", c.globals);
        EXPECT_EQ(ApplyPointerValues(backend_.get(), DerivePointerValues(4, 7, 0, 6, 0), record_), "kwin") << Error();
        EXPECT_EQ(ReadFile(home_.file("kdeglobals")), c.applied);
        EXPECT_EQ(KdeReads("kdeglobals", "KDE", "DoubleClickInterval"), c.doubleClick);
        const std::string note = quillet::ini::GetProfileString(record_, "Mouse", "Note", "");
        EXPECT_EQ(note.find("immutable") != std::string::npos, c.applied == c.globals) << note;
        EXPECT_TRUE(RestoreDesktopPointer(backend_.get(), record_)) << Error();
        EXPECT_EQ(ReadFile(home_.file("kdeglobals")), c.globals);
    }
}

}  // namespace

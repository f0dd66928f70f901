#include <gtest/gtest.h>

#include "support/CoreApp.h"
#include "support/WaitFor.h"

#include <QCoreApplication>
#include <functional>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>

#include <unistd.h>

#include "desktop/focus/FrontWindowSelection.h"
#include "desktop/focus/SwayFrontWindow.h"

using quillet::platform::FrontWindowInfo;
using quillet::platform::SwayFrontWindow;

namespace {

using quillet::test::WaitFor;

QCoreApplication& App()
{
    return quillet::test::EnsureCoreApp();
}

QByteArray Frame(quint32 type, const QByteArray& payload)
{
    QByteArray frame("i3-ipc");
    const quint32 header[2] = {quint32(payload.size()), type};
    frame.append(reinterpret_cast<const char*>(header), sizeof header);
    return frame + payload;
}

TEST(SwayFrontWindow, SubscribesAndReportsFocusEventsEvenWhenTheyArriveInPieces)
{
    App();
    QTemporaryDir dir;
    QLocalServer server;
    ASSERT_TRUE(server.listen(dir.filePath("sway-ipc.sock")));
    SwayFrontWindow source(server.fullServerName());
    std::vector<FrontWindowInfo> seen;
    QObject::connect(&source, &SwayFrontWindow::frontChanged, [&](const FrontWindowInfo& w) { seen.push_back(w); });
    ASSERT_TRUE(source.start()) << source.error().toStdString();
    ASSERT_TRUE(WaitFor([&] { return server.hasPendingConnections(); }));
    QLocalSocket* peer = server.nextPendingConnection();

    QByteArray request;
    ASSERT_TRUE(WaitFor([&] {
        request += peer->readAll();
        return request.size() >= 14 + 10;
    }));
    EXPECT_EQ(request, Frame(2, "[\"window\"]"));

    const QByteArray wayland = Frame(0x80000003, R"({"change":"focus","container":{"app_id":"org.example.Racer","pid":)" +
                                                     QByteArray::number(::getpid()) + "}}");
    const QByteArray xwayland =
        Frame(0x80000003, R"({"change":"focus","container":{"app_id":null,"pid":0,)"
                          R"("window_properties":{"class":"Steam","instance":"steamwebhelper"}}})");
    peer->write(Frame(2, R"({"success":true})"));
    peer->write(Frame(0x80000003, R"({"change":"title","container":{"app_id":"x"}})"));  // no focus change
    peer->write(wayland.left(9));
    peer->flush();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    peer->write(wayland.mid(9) + xwayland);
    peer->flush();
    ASSERT_TRUE(WaitFor([&] { return seen.size() >= 2; }));
    ASSERT_EQ(seen.size(), 2u);
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    EXPECT_EQ(seen[0], (FrontWindowInfo{self, "org.example.Racer", "org.example.Racer"}));
    EXPECT_EQ(seen[1], (FrontWindowInfo{"", "steamwebhelper", "Steam"}));

    // A stream out of step is dropped rather than misread.
    peer->write("garbage-that-is-no-frame");
    peer->write(wayland);
    peer->flush();
    WaitFor([] { return false; }, 200);
    EXPECT_EQ(seen.size(), 2u);
}

TEST(SwayFrontWindow, APidThatIsNoProcessNumberNamesNoExecutable)
{
    App();
    for (const char* pid : {"1e300", "-1e300", "1.5", "9.3e18", "-7", "\"12\"", "null", "{}"}) {
        const auto info = SwayFrontWindow::FromWindowEvent(
            QByteArray(R"({"change":"focus","container":{"app_id":"racer","pid":)") + pid + "}}");
        ASSERT_TRUE(info) << pid;
        EXPECT_EQ(*info, (FrontWindowInfo{"", "racer", "racer"})) << pid;
    }
}

TEST(FrontWindowSelection, TheSessionsEnvironmentChoosesTheSource)
{
    struct Case {
        const char* wayland;
        const char* swaysock;
        const char* desktop;
        const char* display;
        const char* expected;
        const char* detailHas;
    };
    const Case cases[] = {
        {"", "", "XFCE", ":0", "x11", "_NET_ACTIVE_WINDOW"},
        {"", "", "KDE", ":0", "x11", "_NET_ACTIVE_WINDOW"},
        {"wayland-1", "/run/user/1000/sway-ipc.sock", "sway", ":0", "sway", "sway-ipc.sock"},
        {"wayland-0", "", "KDE", ":1", "kwin", "KWin script"},
        {"wayland-0", "", "ubuntu:GNOME", ":0", "gnome-shell-extension", "quillet-front-window@norvale.example"},
        {"", "", "GNOME", ":0", "gnome-shell-extension", "GNOME Shell extension"},  // X11 alike
        {"", "", "GNOME-Flashback:GNOME", ":0", "x11", "_NET_ACTIVE_WINDOW"},  // its own window manager
        {"", "", "Budgie:GNOME", ":0", "x11", "_NET_ACTIVE_WINDOW"},
        {"wayland-0", "", "Hyprland", "", "none", "Hyprland"},
        {"", "", "", "", "none", "no desktop session"},
    };
    for (const Case& c : cases) {
        qputenv("WAYLAND_DISPLAY", c.wayland);
        qputenv("SWAYSOCK", c.swaysock);
        qputenv("XDG_CURRENT_DESKTOP", c.desktop);
        qputenv("DISPLAY", c.display);
        qunsetenv("XDG_SESSION_TYPE");
        const auto choice = quillet::platform::ChooseFrontWindowSource();
        EXPECT_EQ(choice.name.toStdString(), c.expected) << c.desktop;
        EXPECT_TRUE(choice.detail.contains(QString::fromLatin1(c.detailHas))) << choice.detail.toStdString();
    }
    // The session type in any letter case, as the pointer settings take it.
    qputenv("WAYLAND_DISPLAY", "");
    qputenv("SWAYSOCK", "");
    qputenv("XDG_CURRENT_DESKTOP", "KDE");
    qputenv("XDG_SESSION_TYPE", "Wayland");
    const auto wayland = quillet::platform::ChooseFrontWindowSource();
    EXPECT_EQ(wayland.name, QStringLiteral("kwin")) << wayland.detail.toStdString();
    qunsetenv("XDG_SESSION_TYPE");
}

TEST(ExecutableOfProcess, NamesTheExecutableAndNothingForAProcessThatIsGone)
{
    EXPECT_EQ(quillet::platform::ExecutableOfProcess(::getpid()), QStringLiteral("focus_test"));
    EXPECT_EQ(quillet::platform::ExecutableOfProcess(0), QString());
    EXPECT_EQ(quillet::platform::ExecutableOfProcess(-5), QString());
    EXPECT_EQ(quillet::platform::ExecutableOfProcess(4194304 + 17), QString());  // above any pid
}

}  // namespace

// The real Gaming as a native Wayland client of a headless weston (pixman rendering, no input
// devices), with the real agent and the simulated mouse on a private session bus. Weston offers
// no way to synthesize input, so the window is driven by the commands its controls send (posted
// over the bus, as the X11 integration test does), and what the compositor really shows is read
// back from its own screenshots.
#include "GamingFixture.h"

#include "configurator/ControlIds.h"
#include "configurator/MainWindowLayout.h"
#include "platform/window/ipc/TitledWindow.h"
#include "platform/window/ipc/WindowMessages.h"
#include "profile/ProfileStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace quillet;
using quillet::configurator::MainWindowLayout;
namespace ids = quillet::configurator::ids;

namespace {

const QString kWindow = QStringLiteral("Norvale Quillet");
const QString kPreference = QStringLiteral("Norvale Quillet_Preference");
constexpr QSize kScreen(1280, 800);

class WaylandConfigurator : public GamingFixture {
protected:
    void SetUp() override
    {
        GamingFixture::SetUp();
        if (QStandardPaths::findExecutable("weston").isEmpty() ||
            QStandardPaths::findExecutable("weston-screenshooter").isEmpty())
            GTEST_SKIP() << "weston is not installed (scripts/install-deps installs it)";
        ASSERT_TRUE(runtime_.isValid());
        QFile::setPermissions(runtime_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // A plain background and no panel: every changed pixel is ours.
        QFile ini(runtime_.filePath("weston.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[core]\nidle-time=0\n[shell]\nbackground-color=0xff204060\npanel-position=none\n"
                  "locking=false\n[input-method]\npath=/bin/true\n");
        ini.close();
        const QString socket = QStringLiteral("wl-quillet-%1").arg(QCoreApplication::applicationPid());
        QProcessEnvironment westonEnv = env_;
        westonEnv.insert("XDG_RUNTIME_DIR", runtime_.path());
        weston_.setProcessEnvironment(westonEnv);
        weston_.setProcessChannelMode(QProcess::MergedChannels);
        weston_.setStandardOutputFile(runtime_.filePath("weston.log"));
        weston_.start("weston", {"--backend=headless-backend.so", "--use-pixman", "--debug",
                                 QStringLiteral("--width=%1").arg(kScreen.width()),
                                 QStringLiteral("--height=%1").arg(kScreen.height()), "--socket=" + socket,
                                 "--config=" + runtime_.filePath("weston.ini")});
        ASSERT_TRUE(weston_.waitForStarted(5000));
        ASSERT_TRUE(WaitFor([&] { return QFile::exists(runtime_.filePath(socket)); }, 10000))
            << "weston did not start: " << Log().toStdString();
        env_.insert("XDG_RUNTIME_DIR", runtime_.path());
        env_.insert("WAYLAND_DISPLAY", socket);
        env_.insert("QT_QPA_PLATFORM", "wayland");
        env_.remove("DISPLAY");
    }
    void TearDown() override
    {
        // QUILLET_KEEP_SHOTS=FOLDER keeps the screenshots to look at.
        if (const char* keep = std::getenv("QUILLET_KEEP_SHOTS"))
            for (const QString& name : QDir(runtime_.path()).entryList({"*.png"}, QDir::Files))
                QFile::copy(runtime_.filePath(name), QString::fromLocal8Bit(keep) + "/" + name);
        GamingFixture::TearDown();
        if (weston_.state() != QProcess::NotRunning) {
            weston_.terminate();
            if (!weston_.waitForFinished(5000))
                weston_.kill();
            weston_.waitForFinished(5000);
        }
    }
    QString Log()
    {
        QFile log(runtime_.filePath("weston.log"));
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }
    void Press(int controlId) { ASSERT_TRUE(ipc::PostToWindow(kWindow, ipc::WmCommand, quint64(controlId), 0)); }

    // What weston shows, through its screenshooter (allowed by --debug).
    QImage Screen()
    {
        QDir dir(runtime_.filePath("shots"));
        dir.mkpath(".");
        for (const QString& old : dir.entryList(QDir::Files))
            dir.remove(old);
        QProcess shooter;
        shooter.setProcessEnvironment(env_);
        shooter.setWorkingDirectory(dir.path());
        shooter.start("weston-screenshooter", {});
        shooter.waitForFinished(10000);
        const QStringList shots = dir.entryList({"*.png"}, QDir::Files);
        return shots.isEmpty() ? QImage() : QImage(dir.filePath(shots.first())).convertToFormat(QImage::Format_RGB32);
    }
    // Waits until the screen differs from `before` and then stays the same for a moment.
    QImage Settled(const QImage& before)
    {
        QImage last, now;
        WaitFor([&] {
            Pump(300);
            last = now;
            now = Screen();
            return !now.isNull() && now != before && now == last;
        }, 15000);
        return now;
    }
    // The shell's plain background, once it is drawn.
    QImage Background()
    {
        QImage now;
        WaitFor([&] {
            Pump(300);
            now = Screen();
            return now.size() == kScreen && now.pixel(kScreen.width() / 2, kScreen.height() / 2) == qRgb(0x20, 0x40, 0x60);
        }, 15000);
        return now;
    }
    // The smallest rectangle holding every pixel that differs.
    static QRect Changed(const QImage& a, const QImage& b)
    {
        QRect box;
        for (int y = 0; y < qMin(a.height(), b.height()); ++y) {
            const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
            const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
            for (int x = 0; x < qMin(a.width(), b.width()); ++x)
                if (pa[x] != pb[x])
                    box |= QRect(x, y, 1, 1);
        }
        return box;
    }

    QTemporaryDir runtime_;
    QProcess weston_;
};

}  // namespace

TEST_F(WaylandConfigurator, WindowMenuDialogAndApply)
{
    StoreImage image;
    image.profiles[2].dpiCurrent = 5;
    image.profiles[2].lightType = 2;
    ASSERT_TRUE(SaveStore(settingsPath(), image));
    StartAgent();
    const QImage empty = Background();
    ASSERT_EQ(empty.size(), kScreen) << "no screenshot: " << Log().toStdString();

    StartGaming();
    const QImage main = Settled(empty);
    const QRect window = Changed(empty, main);
    EXPECT_GE(window.width(), 800) << "the main window is shown";
    EXPECT_GE(window.height(), 500);
    EXPECT_LT(window.width() * window.height(), kScreen.width() * kScreen.height() * 9 / 10) << "a window, not the screen";
    main.save(runtime_.filePath("main.png"));

    // The first button's function drop-down: a popup the compositor places at the button.
    Press(ids::kFunction + 0);
    const QImage menu = Settled(main);
    const QRect list = Changed(main, menu);
    EXPECT_GE(list.height(), 100) << "the drop-down opened";
    EXPECT_TRUE(window.contains(list.topLeft())) << "placed against its button, inside the window";
    EXPECT_LT(list.width(), window.width() / 2);
    menu.save(runtime_.filePath("menu.png"));
    ASSERT_TRUE(ipc::PostToWindow(kWindow, ipc::WmCommand, quint64(ids::kFunction + 0), 0));
    const QImage closed = Settled(menu);
    closed.save(runtime_.filePath("closed.png"));
    EXPECT_TRUE(Changed(main, closed).isEmpty() || Changed(main, closed).height() < list.height())
        << "the drop-down closed again";

    // The preferences dialog: a transient child of the main window, placed over it by the compositor.
    Press(ids::kFrame + MainWindowLayout::Preferences);
    ASSERT_TRUE(WaitFor([] { return ipc::WindowExists(kPreference); }, 10000));
    const QImage dialog = Settled(closed);
    const QRect box = Changed(closed, dialog);
    EXPECT_GE(box.width(), 200) << "the dialog is shown";
    EXPECT_LT(box.width(), window.width());
    EXPECT_TRUE(window.contains(box.center())) << "over its main window";
    dialog.save(runtime_.filePath("dialog.png"));
    ASSERT_TRUE(ipc::PostToWindow(kPreference, ipc::WmClose, 0, 0));
    ASSERT_TRUE(WaitFor([] { return !ipc::WindowExists(kPreference); }, 10000));

    // Apply from the window reaches the settings and the mouse.
    const QString before = SimLine("settings");
    Press(ids::kProfilePicture + 2);
    Press(ids::kFrame + MainWindowLayout::Apply);
    ASSERT_TRUE(WaitFor([&] { return SettingsInt("Setting", "Active") == 2; }, 10000));
    const QString settings = ReportLine("settings");
    ASSERT_NE(settings, before);
    EXPECT_TRUE(WaitFor([&] { return SimLine("settings") == settings; }, 10000));
    EXPECT_EQ(gaming_->state(), QProcess::Running);
}

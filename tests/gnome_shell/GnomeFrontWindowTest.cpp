// The GNOME source on a private session bus, with connections of this process playing the
// shell (owning org.gnome.Shell) and a stranger: whose calls count, and what the shell's
// leaving and a new shell do.
#include <gtest/gtest.h>

#include "support/CoreApp.h"
#include "support/WaitFor.h"

#include "desktop/focus/GnomeFrontWindow.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingReply>

#include <memory>
#include <vector>
#include <unistd.h>

using quillet::platform::FrontWindowInfo;
using quillet::platform::GnomeFrontWindow;
using quillet::test::WaitFor;

namespace {

// A connection of its own, so the bus sees another peer with another unique name.
class Peer {
public:
    explicit Peer(const QString& name) : name_(name), bus_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, name)) {}
    ~Peer()
    {
        bus_.unregisterService(QString::fromLatin1(GnomeFrontWindow::kShellService));
        QDBusConnection::disconnectFromBus(name_);
    }
    bool Own(const char* service) { return bus_.registerService(QString::fromLatin1(service)); }
    bool BecomeShell() { return Own(GnomeFrontWindow::kShellService); }
    void LeaveShell() { bus_.unregisterService(QString::fromLatin1(GnomeFrontWindow::kShellService)); }

    // What the extension sends; returns the error name of the reply ("" for a plain reply).
    QString Focused(const QString& wmClass, const QString& instance, uint pid)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(
            QString::fromLatin1(GnomeFrontWindow::kServiceName), QString::fromLatin1(GnomeFrontWindow::kObjectPath),
            QStringLiteral("org.norvale.Quillet.FrontWindow"), QStringLiteral("Focused"));
        call << wmClass << instance << pid;
        // Asynchronous: the source answers on this same thread.
        QDBusPendingCall pending = bus_.asyncCall(call, 10000);
        EXPECT_TRUE(WaitFor([&] { return pending.isFinished(); }, 10000));
        return pending.isError() ? pending.error().name() : QString();
    }

private:
    QString name_;
    QDBusConnection bus_;
};

class GnomeSourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        quillet::test::EnsureCoreApp();
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "run on a private session bus (dbus-run-session)";
    }

    void Start()
    {
        source_ = std::make_unique<GnomeFrontWindow>();
        QObject::connect(source_.get(), &GnomeFrontWindow::frontChanged,
                         [this](const FrontWindowInfo& window) { seen_.push_back(window); });
        ASSERT_TRUE(source_->start()) << source_->error().toStdString();
    }

    // Calls already answered; a signal from the bus daemon needs a moment more.
    void Settle() { WaitFor([] { return false; }, 300); }

    const QString self_ = quillet::platform::ExecutableOfProcess(::getpid());
    const FrontWindowInfo racer_{self_, "racer", "RacerGame"};
    std::unique_ptr<GnomeFrontWindow> source_;
    std::vector<FrontWindowInfo> seen_;
};

TEST_F(GnomeSourceTest, OnlyTheCurrentShellIsHeard)
{
    Peer shell("shell");
    Peer stranger("stranger");
    ASSERT_TRUE(shell.BecomeShell());
    Start();

    EXPECT_EQ(stranger.Focused("RacerGame", "racer", ::getpid()), "org.freedesktop.DBus.Error.AccessDenied");
    EXPECT_TRUE(seen_.empty());
    EXPECT_FALSE(source_->heardFromShell());

    EXPECT_EQ(shell.Focused("RacerGame", "racer", ::getpid()), "");
    ASSERT_EQ(seen_.size(), 1u);
    EXPECT_EQ(seen_[0], racer_);
    EXPECT_TRUE(source_->heardFromShell());

    // A pid that is gone leaves the executable empty; the class still counts.
    EXPECT_EQ(shell.Focused("Notes", "notes", 0), "");
    ASSERT_EQ(seen_.size(), 2u);
    EXPECT_EQ(seen_[1], (FrontWindowInfo{"", "notes", "Notes"}));
}

TEST_F(GnomeSourceTest, AShellThatGoesLeavesNoWindowInFrontAndTheNextOneIsHeard)
{
    auto shell = std::make_unique<Peer>("shell");
    ASSERT_TRUE(shell->BecomeShell());
    Start();
    ASSERT_EQ(shell->Focused("RacerGame", "racer", ::getpid()), "");

    // A restart: the old shell lets go of its name, a new one takes it.
    shell->LeaveShell();
    EXPECT_TRUE(WaitFor([&] { return seen_.size() == 2; }));
    ASSERT_EQ(seen_.size(), 2u);
    EXPECT_EQ(seen_[1], FrontWindowInfo{});
    EXPECT_FALSE(source_->heardFromShell());

    Peer next("next-shell");
    ASSERT_TRUE(next.BecomeShell());
    EXPECT_EQ(shell->Focused("RacerGame", "racer", ::getpid()), "org.freedesktop.DBus.Error.AccessDenied");
    EXPECT_EQ(next.Focused("RacerGame", "racer", ::getpid()), "");
    ASSERT_EQ(seen_.size(), 3u);
    EXPECT_EQ(seen_[2], racer_);

    // The extension disabled: it says no window, and the shell leaving adds nothing more.
    EXPECT_EQ(next.Focused("", "", 0), "");
    next.LeaveShell();
    Settle();
    EXPECT_EQ(seen_.size(), 4u);
    EXPECT_EQ(seen_.back(), FrontWindowInfo{});
}

TEST_F(GnomeSourceTest, TheNameTheExtensionCallsMustBeOursAndTheShellMayComeLater)
{
    {
        Peer squatter("squatter");
        ASSERT_TRUE(squatter.Own(GnomeFrontWindow::kServiceName));
        GnomeFrontWindow source;
        EXPECT_FALSE(source.start());
        EXPECT_TRUE(source.error().contains(GnomeFrontWindow::kServiceName)) << source.error().toStdString();
    }
    Start();
    Peer shell("shell");
    ASSERT_TRUE(shell.BecomeShell());
    // However soon it calls: the owner is asked again when the caller is not the one we know.
    EXPECT_EQ(shell.Focused("RacerGame", "racer", ::getpid()), "");
    ASSERT_EQ(seen_.size(), 1u);
    EXPECT_EQ(seen_[0], racer_);
}

}  // namespace

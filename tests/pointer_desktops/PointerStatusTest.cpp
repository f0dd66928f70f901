// What the user is told of the pointer settings: the real agent (simulated mouse) and the real
// quilletctl, with GNOME's real gsettings, and sway's stand-in listing no pointer of our mouse
// (the simulated mouse has no input device; the VM tests run the real sway with a real one).
#include "support/AgentFixture.h"
#include "SwayStandIn.h"

#include <QStandardPaths>

#include <filesystem>

namespace {

class PointerStatus : public AgentFixture {
protected:
    // The pointer outcome once the agent has applied at start.
    QString Status(const QStringList& args = {"status"})
    {
        QString out;
        EXPECT_TRUE(WaitFor([&] {
            Ctl(QStringList(args), &out);
            return !out.contains("not applied yet") && !out.contains("\"outcome\": \"none\"");
        }));
        return out;
    }
};

TEST_F(PointerStatus, ADesktopThatListsNoPointerOfTheMouseIsWaitedFor)
{
    const std::string sway = folder_.path() + "/sway";
    quillet::test::SeedSway(sway);
    std::filesystem::remove_all(sway + "/inputs/" + quillet::test::kSwayOurMouse);
    env_.insert("XDG_CURRENT_DESKTOP", "sway");
    env_.insert("SWAYSOCK", QString::fromStdString(sway + "/ipc.sock"));
    env_.insert("FAKE_SWAY_DIR", QString::fromStdString(sway));
    env_.insert("PATH", QStringLiteral(QUILLET_SOURCE_DIR "/tests/pointer_desktops/standins:") + env_.value("PATH"));
    WriteSettings(0);
    StartAgent();

    const QString waiting = "sway lists no pointer of this mouse: the pointer settings wait for it";
    const QString text = Status();
    EXPECT_TRUE(text.contains("device: present")) << text.toStdString();
    EXPECT_TRUE(text.contains("pointer settings: waiting for the desktop's device: " + waiting)) << text.toStdString();
    EXPECT_TRUE(text.contains("this desktop cannot take: double-click time")) << text.toStdString();
    const QString json = Status({"status", "--json"});
    EXPECT_TRUE(json.contains("\"pointer\": {\"outcome\": \"waiting\", \"desktop\": \"none\", \"detail\": \"" + waiting))
        << json.toStdString();

    QString applied;
    EXPECT_EQ(Ctl({"apply"}, &applied), 0);
    EXPECT_EQ(applied, "applied\npointer settings: waiting for the desktop's device: " + waiting +
                           "; this desktop cannot take: double-click time (sway leaves it to each program); a wheel "
                           "that scrolls a page\n");

    QString doctor;
    Ctl({"doctor"}, &doctor);
    EXPECT_TRUE(doctor.contains(waiting)) << doctor.toStdString();
    EXPECT_FALSE(doctor.contains("refused")) << doctor.toStdString();
    EXPECT_FALSE(doctor.contains("check that the mouse is attached")) << doctor.toStdString();
}

TEST_F(PointerStatus, ADesktopThatTookTheValuesSaysSo)
{
    if (QStandardPaths::findExecutable("gsettings").isEmpty())
        GTEST_SKIP() << "gsettings (libglib2.0-bin) is not installed";
    env_.insert("XDG_CURRENT_DESKTOP", "GNOME");
    // GLib's key file in the agent's own config folder: the bus's dconf service writes elsewhere.
    env_.insert("GSETTINGS_BACKEND", "keyfile");
    WriteSettings(0);
    StartAgent();

    const QString text = Status();
    EXPECT_TRUE(text.contains("pointer settings: applied (gnome); this desktop cannot take: wheel lines"))
        << text.toStdString();
    EXPECT_TRUE(Status({"status", "--json"}).contains("\"pointer\": {\"outcome\": \"applied\", \"desktop\": \"gnome\""));
    QString doctor;
    Ctl({"doctor", "--json"}, &doctor);
    EXPECT_FALSE(doctor.contains("refused")) << doctor.toStdString();
    EXPECT_EQ(StopAgent(), 0);
    QString after;
    Ctl({"status"}, &after);
    EXPECT_TRUE(after.contains("agent: not running"));
}

}  // namespace

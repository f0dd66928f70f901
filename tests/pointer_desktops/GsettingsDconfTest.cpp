// GNOME, Ubuntu, Budgie, Cinnamon and MATE through the real gsettings on the real dconf (its
// service on the test's own session bus, its database in the test's own config folder), with
// the desktops' own schemas from Debian's packages: the values reach the settings, and giving
// them back leaves the database as it was, keys nobody had set included.
#include "desktop/pointer/DesktopPointer.h"
#include "desktop/pointer/PointerBackendChoice.h"
#include "platform/os/ini/IniFile.h"
#include "support/CoreApp.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quillet::platform;
using quillet::test::TempDir;

namespace {

std::string Tool(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.start(program, arguments);
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed().toStdString();
}

std::string Dump()
{
    return Tool("dconf", {"dump", "/"});
}

struct Desktop {
    const char* name;
    const char* currentDesktop;  // XDG_CURRENT_DESKTOP
    const char* schema;
    const char* path;
    const char* speedKey;
};

const Desktop kDesktops[] = {
    {"gnome", "GNOME", "org.gnome.desktop.peripherals.mouse", "/org/gnome/desktop/peripherals/mouse/", "speed"},
    {"ubuntu", "ubuntu:GNOME", "org.gnome.desktop.peripherals.mouse", "/org/gnome/desktop/peripherals/mouse/", "speed"},
    {"budgie", "Budgie:GNOME", "org.gnome.desktop.peripherals.mouse", "/org/gnome/desktop/peripherals/mouse/", "speed"},
    {"cinnamon", "X-Cinnamon", "org.cinnamon.desktop.peripherals.mouse", "/org/cinnamon/desktop/peripherals/mouse/",
     "speed"},
    {"mate", "MATE", "org.mate.peripherals-mouse", "/org/mate/desktop/peripherals/mouse/", "motion-acceleration"},
};

class GsettingsDconf : public ::testing::TestWithParam<Desktop> {
protected:
    void SetUp() override
    {
        quillet::test::EnsureCoreApp();
        if (QStandardPaths::findExecutable("dconf").isEmpty() || QStandardPaths::findExecutable("gsettings").isEmpty())
            GTEST_SKIP() << "dconf (dconf-cli) or gsettings (libglib2.0-bin) is not installed";
        if (Tool("gsettings", {"list-keys", GetParam().schema}).empty())
            GTEST_SKIP() << GetParam().schema << " is not installed";
        env_.unset("GSETTINGS_BACKEND");
        env_.set("XDG_CURRENT_DESKTOP", GetParam().currentDesktop);
        env_.set("DISPLAY", ":0");
        Tool("dconf", {"reset", "-f", "/"});
        ASSERT_EQ(Dump(), "") << "the test's own dconf database starts empty";
        backend_ = MakePointerBackend(DetectPointerDesktop());
        ASSERT_TRUE(backend_);
    }
    void TearDown() override { Tool("dconf", {"reset", "-f", "/"}); }

    std::string Get(const char* key) { return Tool("gsettings", {"get", GetParam().schema, key}); }
    std::string Read(const char* key) { return Tool("dconf", {"read", std::string(GetParam().path).append(key).c_str()}); }
    double Speed() { return std::stod(Get(GetParam().speedKey)); }

    quillet::test::ScopedEnv env_;
    TempDir dir_;
    std::string record_ = dir_.file("Pointer");
    std::unique_ptr<PointerBackend> backend_;
};

// Pointer speed 14, no enhanced precision, 680 ms; then speed 6, enhanced precision, 200 ms.
const PointerValues kA = DerivePointerValues(4, 7, 0, 6, 0);
const PointerValues kB = DerivePointerValues(10, 3, 1, 3, 1);

TEST_P(GsettingsDconf, KeysNobodySetAreUnsetAgainAfterwards)
{
    EXPECT_EQ(ApplyPointerValues(backend_.get(), kA, record_), backend_->Name());
    EXPECT_EQ(quillet::ini::GetProfileString(record_, "Mouse", "Outcome", ""), "applied");
    EXPECT_EQ(Get("accel-profile"), "'flat'");
    EXPECT_EQ(Get("double-click"), "680");
    EXPECT_EQ(ApplyPointerValues(backend_.get(), kB, record_), backend_->Name());
    EXPECT_EQ(Get("accel-profile"), "'adaptive'");
    EXPECT_EQ(Get("double-click"), "200");

    EXPECT_TRUE(RestoreDesktopPointer(backend_.get(), record_));
    EXPECT_EQ(Dump(), "") << "the schema's defaults were written as the user's values";
    EXPECT_EQ(Get("double-click"), "400");
}

TEST_P(GsettingsDconf, TheUsersOwnValuesComeBackAsTheirs)
{
    Tool("gsettings", {"set", GetParam().schema, "double-click", "550"});
    Tool("gsettings", {"set", GetParam().schema, "accel-profile", "'adaptive'"});
    ASSERT_EQ(Read("double-click"), "550");

    EXPECT_EQ(ApplyPointerValues(backend_.get(), kA, record_), backend_->Name());
    EXPECT_EQ(Get("double-click"), "680");
    EXPECT_TRUE(RestoreDesktopPointer(backend_.get(), record_));
    EXPECT_EQ(Read("double-click"), "550");
    EXPECT_EQ(Read("accel-profile"), "'adaptive'");
    EXPECT_EQ(Read(GetParam().speedKey), "") << "never set, so unset again";
}

// The same profile gives the same effective speed on every desktop: GNOME's and Cinnamon's
// speed is libinput's own; MATE's daemon turns motion-acceleration a into libinput's
// (a - 1) * 2 / 9 - 1 (mate-settings-daemon's mouse manager).
TEST_P(GsettingsDconf, ThePointerSpeedIsTheSameOnEveryDesktop)
{
    for (const int slider : {1, 3, 5, 7, 10}) {
        SCOPED_TRACE(slider);
        ApplyPointerValues(backend_.get(), DerivePointerValues(4, slider, 0, 3, 0), record_);
        const double libinput =
            std::string(GetParam().name) == "mate" ? (Speed() - 1) * 2 / 9 - 1 : Speed();
        EXPECT_NEAR(libinput, (2 * slider - 10) / 10.0, 0.005);
    }
    EXPECT_TRUE(RestoreDesktopPointer(backend_.get(), record_));
}

INSTANTIATE_TEST_SUITE_P(Desktops, GsettingsDconf, ::testing::ValuesIn(kDesktops),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// The desktop's pointer settings through the real gsettings, on GLib's key-file back end in a
// private folder (so the test never touches the user's settings).
#include "platform/os/ini/IniFile.h"
#include "desktop/pointer/DesktopPointer.h"
#include "desktop/pointer/PointerValues.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "support/GnomeMouse.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

using namespace quillet::platform;

namespace {

class DesktopPointer : public ::testing::Test {
protected:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "agent_platform_test";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QCoreApplication>(argc, argv);
        env_.set("XDG_CONFIG_HOME", folder_);
        env_.set("GSETTINGS_BACKEND", "keyfile");
        env_.set("XDG_CURRENT_DESKTOP", "ubuntu:GNOME");
        if (!quillet::test::GnomeMouse().Available())
            GTEST_SKIP() << "gsettings or the GNOME mouse schema is not installed";
    }
    void TearDown() override { app_.reset(); }

    static std::string Get(const char* key) { return quillet::test::GnomeMouse().Get(key); }
    static void Set(const char* key, const char* value) { quillet::test::GnomeMouse().Set(key, value); }
    static std::string Desktop() { return quillet::test::GnomeMouse().Desktop(); }
    std::string Recorded(const char* section, const char* key) const
    {
        return quillet::ini::GetProfileString(record_, section, key, "(none)");
    }

    const quillet::test::TempDir temp_;
    const std::string folder_ = temp_.path();
    // gsettings keeps its key file below XDG_CONFIG_HOME; everything is put back afterwards.
    quillet::test::ScopedEnv env_;
    const std::string record_ = folder_ + "/Pointer";
    std::unique_ptr<QCoreApplication> app_;
};

TEST_F(DesktopPointer, TheDesktopsOwnValuesComeBack)
{
    Set("speed", "0.5");
    Set("accel-profile", "adaptive");
    Set("double-click", "400");
    const std::string own = "0.5 'adaptive' 400";
    ASSERT_EQ(Desktop(), own);

    EXPECT_EQ(ApplyPointerValues(DerivePointerValues(4, 5, 0, 3, 0), record_), "gnome");
    EXPECT_EQ(Desktop(), "0.0 'flat' 680");
    EXPECT_EQ(Recorded("Mouse", "Desktop"), "gnome");
    EXPECT_EQ(Recorded("Mouse", "Error"), "");
    // A second profile (or an agent started again) must not take the first one's values for
    // the desktop's.
    EXPECT_EQ(ApplyPointerValues(DerivePointerValues(10, 10, 1, 3, 0), record_), "gnome");
    EXPECT_EQ(Desktop(), "1.0 'adaptive' 200");

    EXPECT_TRUE(RestoreDesktopPointer(record_));
    EXPECT_EQ(Desktop(), own);
    // Restoring again changes nothing, even after the user changed the desktop's settings.
    Set("speed", "-0.25");
    EXPECT_TRUE(RestoreDesktopPointer(record_));
    EXPECT_EQ(Get("speed"), "-0.25");
    // The next change remembers the values of that time.
    ApplyPointerValues(DerivePointerValues(4, 5, 0, 3, 0), record_);
    EXPECT_TRUE(RestoreDesktopPointer(record_));
    EXPECT_EQ(Get("speed"), "-0.25");
}

TEST_F(DesktopPointer, ARefusedChangeIsRecordedAsSuch)
{
    const std::string before = Desktop();
    const char* dataDirs = std::getenv("XDG_DATA_DIRS");
    const std::optional<std::string> own = dataDirs ? std::optional<std::string>(dataDirs) : std::nullopt;
    env_.set("XDG_DATA_DIRS", folder_ + "/no-schemas");  // gsettings finds no schema
    EXPECT_EQ(ApplyPointerValues(DerivePointerValues(4, 7, 0, 3, 0), record_), "none");
    EXPECT_EQ(Recorded("Mouse", "Desktop"), "none");
    EXPECT_NE(Recorded("Mouse", "Error").find("gsettings get org.gnome.desktop.peripherals.mouse speed"),
              std::string::npos)
        << Recorded("Mouse", "Error");
    EXPECT_EQ(Recorded("Mouse", "PointerSpeed"), "14") << "what the profile asked for is still recorded";
    env_.set("XDG_DATA_DIRS", own);
    EXPECT_EQ(Desktop(), before);
    EXPECT_TRUE(RestoreDesktopPointer(record_)) << "nothing was changed, so nothing to put back";
    EXPECT_EQ(Desktop(), before);
}

}  // namespace

// The record of the desktop's own values is a file in the user's folder: whatever it holds, a
// restore sends the desktop only the settings this program changes, with plain values.
#include "desktop/pointer/DesktopPointer.h"
#include "desktop/pointer/KdeConfigFile.h"
#include "desktop/pointer/SwayPointer.h"
#include "desktop/pointer/PointerBackendChoice.h"
#include "platform/os/ini/IniFile.h"
#include "support/CoreApp.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace quillet::platform;
using quillet::test::ReadFile;
using quillet::test::TempDir;

namespace {

TEST(HostileRecord, RestoreSendsOnlyOurSettingsWithPlainValues)
{
    struct Case {
        const char* name;
        const char* dirVariable;
        std::function<std::unique_ptr<PointerBackend>(const std::string& dir)> backend;
        std::vector<std::string> settings;  // "name=value", as the record keeps them
        std::string sent;  // what the stand-in must have been asked, "" for nothing
    };
    const Case cases[] = {
        {"sway", "FAKE_SWAY_DIR", [](const std::string&) { return std::make_unique<SwayPointer>(); },
         {"device=1:2:Mouse", "pointer_accel=0; exec touch hacked", "scroll_factor=1.5",
          "accel_profile=flat, exec touch hacked"},
         "-- input \"1:2:Mouse\" scroll_factor 1.5\n"},
        {"sway_quote_in_identifier", "FAKE_SWAY_DIR", [](const std::string&) { return std::make_unique<SwayPointer>(); },
         {"device=1:2:Mouse\" exec \"x", "pointer_accel=0.5"}, ""},
        {"xfce", "FAKE_XFCONF_DIR",
         [](const std::string& dir) { return MakeXfceBackend(dir + "/sys", nullptr); },
         {"noslash=1", "xsettings/Gtk/KeyThemeName=", "xfwm4/general/theme=Default", "pointers/Our_Mouse/Threshold=4",
          "pointers/../x/Threshold=4", "pointers/Our_Mouse/Threshold=4; rm"},
         "-c pointers -p /Our_Mouse/Threshold -n -t int -s 4\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        quillet::test::ScopedEnv env;
        env.set(c.dirVariable, dir.path());
        env.set("PATH", QUILLET_SOURCE_DIR "/tests/pointer_desktops/standins:" + std::string(std::getenv("PATH")));
        const auto backend = c.backend(dir.path());
        const std::string record = dir.file("Pointer");
        std::string text = "[Desktop]\nBackend=" + backend->Name() + "\nChanged=1\nCount=" +
                           std::to_string(c.settings.size()) + "\n";
        for (std::size_t i = 0; i < c.settings.size(); ++i)
            text += "Setting" + std::to_string(i + 1) + "=" + c.settings[i] + "\n";
        quillet::test::WriteFile(record, text);

        RestoreDesktopPointer(backend.get(), record);  // must not end the program
        EXPECT_EQ(ReadFile(dir.file("log")), c.sent);
    }
}

// A record claiming more settings than a desktop ever has is damaged: once it made every load
// of the record run for ages. The desktop is left as it is, and so is the record.
TEST(HostileRecord, ACountOutOfBoundsIsDamagedAndTheDesktopStaysAsItIs)
{
    for (const char* count : {"2147483647", "-3", "101"}) {
        SCOPED_TRACE(count);
        TempDir dir;
        quillet::test::ScopedEnv env;
        env.set("FAKE_SWAY_DIR", dir.path());
        env.set("PATH", QUILLET_SOURCE_DIR "/tests/pointer_desktops/standins:" + std::string(std::getenv("PATH")));
        SwayPointer backend;
        const std::string record = dir.file("Pointer");
        const std::string desktop = std::string("[Desktop]\nBackend=sway\nChanged=1\nCount=") + count +
                                    "\nSetting1=device=1:2:Mouse\nSetting2=pointer_accel=0.5\n";
        quillet::test::WriteFile(record, desktop);

        EXPECT_FALSE(RestoreDesktopPointer(&backend, record));
        EXPECT_EQ(quillet::ini::GetProfileString(record, "Mouse", "Outcome", ""), "damaged");
        EXPECT_NE(quillet::ini::GetProfileString(record, "Mouse", "Error", "").find("is damaged"), std::string::npos);
        EXPECT_EQ(ApplyPointerValues(&backend, DerivePointerValues(4, 7, 0, 6, 0), record), "none");
        EXPECT_EQ(quillet::ini::GetProfileString(record, "Mouse", "Outcome", ""), "damaged");
        EXPECT_EQ(ReadFile(dir.file("log")), "") << "the desktop was not asked anything";
        EXPECT_EQ(ReadFile(record).substr(0, desktop.size()), desktop);
    }
}

// kcminputrc is changed only in a group of our mouse's, with numbers: a record naming another
// group, or a value that is not a number, gives back nothing there.
TEST(HostileRecord, KwinsRestoreWritesOnlyOurGroupWithNumbers)
{
    quillet::test::EnsureCoreApp();
    TempDir dir;
    quillet::test::ScopedEnv env;
    env.set("XDG_CONFIG_HOME", dir.path());
    const std::string rc = "[Keyboard]\nRepeatDelay=600\n";
    quillet::test::WriteFile(dir.file("kcminputrc"), rc);
    const std::string record = dir.file("Pointer");
    quillet::test::WriteFile(record, "[Desktop]\nBackend=kwin\nChanged=1\nCount=8\n"
                                     "Setting1=device=event5\nSetting2=ids=14648:4353\nSetting3=group=Keyboard\n"
                                     "Setting4=rc.PointerAcceleration=1\n"
                                     "Setting5=device=event6\nSetting6=ids=14648:4353\n"
                                     "Setting7=group=Libinput][14648][4353][Mouse\nSetting8=rc.PointerAcceleration=1 x\n");
    const auto backend = MakePointerBackend("kwin");
    RestoreDesktopPointer(backend.get(), record);  // KWin is not there to answer: only the files
    EXPECT_EQ(ReadFile(dir.file("kcminputrc")), rc);
}

// A KDE settings file that cannot be read (here a pipe, which would also block a plain open) is
// left as it is rather than replaced by a file holding only our group.
TEST(HostileRecord, AKdeFileThatCannotBeReadIsNotReplaced)
{
    TempDir dir;
    quillet::test::ScopedEnv env;
    env.set("XDG_CONFIG_HOME", dir.path());
    const std::string kdeglobals = dir.file("kdeglobals");
    ASSERT_EQ(::mkfifo(kdeglobals.c_str(), 0600), 0);
    EXPECT_EQ(SetKdeConfigValue("kdeglobals", "KDE", "DoubleClickInterval", "400"), KdeWrite::Failed);
    EXPECT_EQ(KdeConfigValue("kdeglobals", "KDE", "DoubleClickInterval"), "");
    EXPECT_TRUE(std::filesystem::is_fifo(kdeglobals));
}

}  // namespace

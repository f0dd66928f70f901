#include "desktop/pointer/DesktopPointer.h"
#include "desktop/pointer/PointerValues.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/ScopedEnv.h"
#include "support/TempDir.h"

using namespace quillet::platform;

TEST(PointerValues, DerivedFromTheProfile)
{
    struct Case {
        int dbl, speed, enhance, wheel, page;
        PointerValues want;
    };
    const Case cases[] = {
        {4, 5, 0, 3, 0, {680, 0, 0, 0, 10, 3}},       // defaults
        {10, 7, 0, 3, 0, {200, 0, 0, 0, 14, 3}},      // fastest double click, speed 7 -> 14
        {1, 1, 1, 5, 0, {920, 6, 10, 1, 2, 5}},       // enhanced precision on
        {4, 10, 1, 9, 1, {680, 6, 10, 1, 20, kWheelScrollPage}},  // page scrolling ignores lines
    };
    for (const Case& c : cases)
        EXPECT_EQ(DerivePointerValues(c.dbl, c.speed, c.enhance, c.wheel, c.page), c.want)
            << c.dbl << " " << c.speed << " " << c.enhance << " " << c.wheel << " " << c.page;
}

TEST(PointerValues, RecordedWithoutADesktopAndReadBack)
{
    const quillet::test::TempDir folder;
    const std::string path = folder.file("Pointer");
    const quillet::test::ScopedEnv noDesktop("XDG_CURRENT_DESKTOP", std::nullopt);
    const PointerValues v = DerivePointerValues(10, 7, 1, 3, 1);
    EXPECT_EQ(ApplyPointerValues(v, path), "none");
    EXPECT_EQ(ReadRecordedPointerValues(path), v);
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("DoubleClickSpeed=200"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("MouseSpeed=1"), std::string::npos);
    EXPECT_NE(text.str().find("WheelScrollLines=4294967295"), std::string::npos);
    EXPECT_NE(text.str().find("Desktop=none"), std::string::npos);
}

namespace {

// Switches the numeric locale to one with a decimal comma, as a German or Czech session has (the
// agent runs in the session's locale). Built on the spot: test machines often have no locales.
bool UseDecimalCommaLocale(const std::string& folder, quillet::test::ScopedEnv& env)
{
    {
        std::ofstream source(folder + "/comma");
        source << "LC_NUMERIC\ndecimal_point \",\"\nthousands_sep \".\"\ngrouping 3;3\nEND LC_NUMERIC\n";
    }
    const std::string build = "localedef -c -i '" + folder + "/comma' -f ANSI_X3.4-1968 '" + folder +
                              "/xx_XX' >/dev/null 2>&1";
    [[maybe_unused]] const int status = std::system(build.c_str());  // warns about absent categories
    env.set("LOCPATH", folder);
    return std::setlocale(LC_NUMERIC, "xx_XX") != nullptr;
}

}  // namespace

TEST(PointerValues, GnomeKeysInEveryLocale)
{
    struct Case {
        int speed, enhance;
        const char* want;
    };
    const Case cases[] = {
        {5, 0, "speed=0.00 accel-profile='flat' double-click=680 "},
        {10, 1, "speed=1.00 accel-profile='adaptive' double-click=680 "},
        {1, 0, "speed=-0.80 accel-profile='flat' double-click=680 "},
    };
    auto check = [&](const char* locale) {
        for (const Case& c : cases) {
            std::string text;
            for (const auto& [key, value] : GnomeMouseSettings(DerivePointerValues(4, c.speed, c.enhance, 3, 0)))
                text += key + "=" + value + " ";
            EXPECT_EQ(text, c.want) << "speed " << c.speed << " in " << locale;
        }
    };
    check("C");
    const quillet::test::TempDir folder;
    bool comma = false;
    {
        quillet::test::ScopedEnv env;
        comma = UseDecimalCommaLocale(folder.path(), env);
        if (comma)
            check("a decimal-comma locale");
        std::setlocale(LC_NUMERIC, "C");
    }
    if (!comma)
        GTEST_SKIP() << "no decimal-comma locale could be made (package locales missing?)";
}

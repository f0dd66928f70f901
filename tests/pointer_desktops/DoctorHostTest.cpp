// What doctor asks of the machine so that its advice fits it: dpkg's database and the USB
// devices in sysfs, from fixture files.
#include "cli/DoctorChecks.h"
#include "cli/DoctorChecksHost.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using quillet::test::TempDir;
using quillet::test::WriteFile;

namespace {

TEST(DoctorHost, APackageCountsAsInstalledOnlyWhenDpkgSaysSo)
{
    TempDir dir;
    const std::string status = dir.file("status");
    WriteFile(status, "Package: dbus-user-session\nStatus: install ok installed\nVersion: 1.14\n\n"
                      "Package: sway\nStatus: deinstall ok config-files\n\n"
                      "Package: xfconf\nStatus: install ok not-installed\n\n"
                      "Package: dbus-user-session-extra\nStatus: install ok installed\n");
    EXPECT_TRUE(quillet::cli::PackageInstalled("dbus-user-session", status));
    EXPECT_FALSE(quillet::cli::PackageInstalled("sway", status)) << "only its configuration files are left";
    EXPECT_FALSE(quillet::cli::PackageInstalled("xfconf", status));
    EXPECT_FALSE(quillet::cli::PackageInstalled("dbus", status));
    EXPECT_FALSE(quillet::cli::PackageInstalled("dbus-user-session", dir.file("missing")));
}

// A mouse on USB that has no hidraw node is told apart from no mouse at all, from sysfs (a
// minimal system has no lsusb).
TEST(DoctorHost, TheMouseCheckLooksAtTheUsbDevicesItself)
{
    TempDir root;
    std::filesystem::create_directories(root.file("dev"));
    std::filesystem::create_directories(root.file("sys/class/hidraw"));
    const auto device = [&](const std::string& name, const char* vendor, const char* product) {
        std::filesystem::create_directories(root.file("sys/bus/usb/devices/" + name));
        WriteFile(root.file("sys/bus/usb/devices/" + name + "/idVendor"), std::string(vendor) + "\n");
        WriteFile(root.file("sys/bus/usb/devices/" + name + "/idProduct"), std::string(product) + "\n");
    };
    device("1-2", "046d", "c08b");
    const auto mouse = [&] {
        for (const quillet::cli::DoctorCheck& c : quillet::cli::RunDoctorChecks(quillet::cli::DoctorPlaces::Under(root.path())))
            if (c.name == "mouse")
                return c;
        return quillet::cli::DoctorCheck{};
    };
    quillet::cli::DoctorCheck check = mouse();
    EXPECT_NE(check.detail.find("none on USB"), std::string::npos) << check.detail;
    EXPECT_EQ(check.fix.find("lsusb"), std::string::npos) << check.fix;
    device("1-1", "3938", "1101");
    check = mouse();
    EXPECT_NE(check.detail.find("the mouse is on USB (" + root.path() + "/sys/bus/usb/devices/1-1)"), std::string::npos)
        << check.detail;
    EXPECT_NE(check.fix.find("dmesg"), std::string::npos) << check.fix;
}

}  // namespace

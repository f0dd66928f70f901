#pragma once
// What doctor asks of the machine itself, so that its advice fits the system it runs on.

#include <string>
#include <vector>

namespace quillet::cli {

// Whether dpkg has the package installed (false without dpkg's database).
bool PackageInstalled(const std::string& package, const std::string& statusFile = "/var/lib/dpkg/status");

// The USB devices with our vendor and product ids under `sysfsRoot`/bus/usb/devices, as their
// sysfs names ("1-1"), at most a handful.
std::vector<std::string> OurUsbDevices(const std::string& sysfsRoot);

}  // namespace quillet::cli

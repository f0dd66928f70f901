#include "cli/DoctorChecksHost.h"

#include "device/identity/DeviceIdentity.h"

#include <charconv>
#include <filesystem>
#include <fstream>

namespace quillet::cli {

namespace {

constexpr std::size_t kMaxUsbDevices = 8;

std::string FirstLine(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// A sysfs id ("1b80"): four hex digits; anything else matches no id of ours.
uint32_t UsbId(const std::string& text)
{
    uint32_t id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id, 16);
    return text.size() == 4 && error == std::errc() && end == text.data() + text.size() ? id : 0x10000;
}

}  // namespace

bool PackageInstalled(const std::string& package, const std::string& statusFile)
{
    // Stanzas of "Field: value" lines, parted by blank lines.
    std::ifstream in(statusFile);
    std::string line;
    bool ours = false;
    while (std::getline(in, line)) {
        if (line.empty())
            ours = false;
        else if (line.rfind("Package: ", 0) == 0)
            ours = line.substr(9) == package;
        else if (ours && line.rfind("Status: ", 0) == 0)
            return line.find(" installed") != std::string::npos && line.find("not-installed") == std::string::npos &&
                   line.find("config-files") == std::string::npos;
    }
    return false;
}

std::vector<std::string> OurUsbDevices(const std::string& sysfsRoot)
{
    std::vector<std::string> found;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(sysfsRoot + "/bus/usb/devices", ec)) {
        const uint32_t vendor = UsbId(FirstLine(entry.path() / "idVendor"));
        const uint32_t product = UsbId(FirstLine(entry.path() / "idProduct"));
        if (device::IsOurMouse(vendor, product)) {
            found.push_back(entry.path().filename().string());
            if (found.size() == kMaxUsbDevices)
                break;
        }
    }
    return found;
}

}  // namespace quillet::cli

#include "device/sim/SimStateFile.h"

#include <sstream>

#include "platform/os/fileio/AtomicFile.h"
#include "platform/os/fileio/RegularFile.h"

namespace quillet::device {

namespace {

// A state file holds the two reports in hex: a few kilobytes.
constexpr std::size_t kMaxStateBytes = 64 * 1024;
constexpr std::size_t kSettingsLength = 40;
constexpr std::size_t kButtonLength = 2049;
constexpr uint8_t kSettingsId = 3;
constexpr uint8_t kButtonId = 4;

std::string ToHex(const std::vector<uint8_t>& bytes)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

bool FromHex(const std::string& text, std::vector<uint8_t>& out, std::size_t length)
{
    if (text.size() != length * 2) return false;
    const auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::vector<uint8_t> bytes(length);
    for (std::size_t i = 0; i < length; ++i) {
        const int hi = nibble(text[2 * i]), lo = nibble(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        bytes[i] = static_cast<uint8_t>(hi * 16 + lo);
    }
    out = std::move(bytes);
    return true;
}

}  // namespace

void SaveSimState(const std::string& path, const SimFirmwareImage& image)
{
    std::ostringstream out;
    out << "plugged=" << (image.plugged ? 1 : 0) << "\nsettings=" << ToHex(image.settings)
        << "\nbuttons=" << ToHex(image.buttons) << "\n";
    fileio::WriteFileAtomically(path, out.str());
}

std::optional<SimFirmwareImage> LoadSimState(const std::string& path)
{
    // Read like the settings files: whatever stands at the path, nothing may stall or swamp the
    // start (a pipe, a link to a device, a huge file).
    std::string text;
    if (path.empty() || fileio::ReadRegularFile(path, kMaxStateBytes, text) != fileio::ReadStatus::Ok)
        return std::nullopt;
    std::istringstream in(text);
    std::string line;
    SimFirmwareImage image;
    while (std::getline(in, line)) {
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        if (key == "plugged") image.plugged = value != "0";
        else if (key == "settings") FromHex(value, image.settings, kSettingsLength);
        else if (key == "buttons") FromHex(value, image.buttons, kButtonLength);
    }
    if (image.settings.size() != kSettingsLength || image.buttons.size() != kButtonLength ||
        image.settings[0] != kSettingsId || image.buttons[0] != kButtonId)
        return std::nullopt;
    return image;
}

}  // namespace quillet::device

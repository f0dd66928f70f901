// quilletctl report / decode: the device's feature reports as the agent builds and reads them.

#include <iostream>
#include <optional>
#include <string>

#include "cli/CliArgs.h"
#include "cli/Commands.h"
#include "cli/SettingsFile.h"
#include "device/codec/ButtonReport.h"
#include "device/codec/SettingsReport.h"
#include "profile/ProfileJson.h"

namespace quillet::cli {

namespace {

enum class ReportKind { Settings, Buttons };

std::optional<ReportKind> ParseKind(const std::vector<std::string>& positional, const char* command)
{
    if (positional.empty()) {
        UsageError(std::string(command) + " needs 'settings' or 'buttons'");
        return std::nullopt;
    }
    if (positional[0] == "settings") return ReportKind::Settings;
    if (positional[0] == "buttons") return ReportKind::Buttons;
    UsageError("unknown report '" + positional[0] + "' (use 'settings' or 'buttons')");
    return std::nullopt;
}

std::string ToHex(const uint8_t* data, std::size_t size)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        out.push_back(digits[data[i] >> 4]);
        out.push_back(digits[data[i] & 15]);
    }
    return out;
}

// Hex digits with any blanks between them; nullopt (after a message) on anything else.
std::optional<std::vector<uint8_t>> FromHex(const std::string& text, std::size_t length, const char* what)
{
    std::string digits;
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        if (!std::isxdigit(static_cast<unsigned char>(c))) {
            Fail(std::string("the ") + what + " is not hexadecimal (found '" + c + "')");
            return std::nullopt;
        }
        digits.push_back(c);
    }
    if (digits.size() != length * 2) {
        Fail(std::string("the ") + what + " needs " + std::to_string(length * 2) + " hex digits (" +
             std::to_string(length) + " bytes), got " + std::to_string(digits.size()));
        return std::nullopt;
    }
    std::vector<uint8_t> out(length);
    for (std::size_t i = 0; i < length; ++i) out[i] = static_cast<uint8_t>(std::stoi(digits.substr(2 * i, 2), nullptr, 16));
    return out;
}

// A report on standard input, read up to a bound: a button report with a blank or line end
// after every digit still fits, an endless stream does not.
constexpr std::size_t kMaxReportText = 4 * device::kButtonReportLength + 64;

std::optional<std::string> ReadReportInput(std::istream& in)
{
    std::string text(kMaxReportText + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxReportText) {
        Fail("the report on standard input is too long (more than " + std::to_string(kMaxReportText) +
             " bytes; a button report is " + std::to_string(2 * device::kButtonReportLength) + " hex digits)");
        return std::nullopt;
    }
    return text;
}

// The profile slot named by --profile, or the active one.
std::optional<int> ChosenSlot(const CliArgs& args, const StoreImage& image)
{
    if (auto p = args.value("--profile")) return ParseSlot(*p, image);
    return image.global.active;
}

// The JSON of a decoded profile, in the form `quilletctl show --json` prints.
std::string DecodedProfileJson(const ProfileSettings& profile, int slot, int section)
{
    return ProfileToJson(profile, slot, section);
}

int RunReport(const std::vector<std::string>& argv)
{
    CliArgs args(argv, {"--file", "--profile"}, {});
    if (!args.ok()) return UsageError(args.error());
    const auto kind = ParseKind(args.positional(), "report");
    if (!kind) return kUsageStatus;
    if (args.positional().size() > 1) return UsageError("report takes no argument '" + args.positional()[1] + "'");
    auto file = OpenSettingsFile(args);
    if (!file) return 1;
    const auto slot = ChosenSlot(args, file->image);
    if (!slot) return 1;
    const ProfileSettings& profile = file->image.profiles[static_cast<std::size_t>(*slot)];

    if (*kind == ReportKind::Settings) {
        const device::SettingsReportBytes r = device::BuildSettingsReport(profile);
        std::cout << ToHex(r.data(), r.size()) << '\n';
        return 0;
    }
    const device::ButtonReportBuild build = device::BuildButtonReport(profile);
    for (int s : build.droppedSlots)
        std::cerr << "quilletctl: warning: button " << s + 1
                  << " is sent without its event list: the device holds at most 200 records\n";
    std::cout << ToHex(build.bytes.data(), build.bytes.size()) << '\n';
    return 0;
}

int RunDecode(const std::vector<std::string>& argv)
{
    CliArgs args(argv, {"--file", "--profile"}, {});
    if (!args.ok()) return UsageError(args.error());
    const auto kind = ParseKind(args.positional(), "decode");
    if (!kind) return kUsageStatus;
    if (args.positional().size() != 2)
        return UsageError("decode needs the report as one HEX argument, or '-' to read it from standard input");
    std::string text = args.positional()[1];
    if (text == "-") {
        auto input = ReadReportInput(std::cin);
        if (!input) return 1;
        text = std::move(*input);
    }

    // Decoded as the read-back does: into the stored profile, whose buttons give the source numbers.
    ProfileSettings profile = ProfileSettings::Defaults();
    int slot = 0, section = 0;
    if (args.value("--file") || args.value("--profile")) {
        auto file = OpenSettingsFile(args);
        if (!file) return 1;
        const auto chosen = ChosenSlot(args, file->image);
        if (!chosen) return 1;
        slot = *chosen;
        section = file->image.global.order[static_cast<std::size_t>(slot)];
        profile = file->image.profiles[static_cast<std::size_t>(slot)];
    }

    if (*kind == ReportKind::Settings) {
        const auto bytes = FromHex(text, device::kSettingsReportLength, "settings report");
        if (!bytes) return 1;
        if ((*bytes)[0] != device::kSettingsReportId) return Fail("a settings report starts with its ID 03");
        device::SettingsReportBytes report{};
        std::copy(bytes->begin(), bytes->end(), report.begin());
        device::DecodeSettingsReport(report, profile);
    } else {
        const auto bytes = FromHex(text, device::kButtonReportLength, "button report");
        if (!bytes) return 1;
        if ((*bytes)[0] != device::kButtonReportId) return Fail("a button report starts with its ID 04");
        const device::ButtonReportDecode decoded = device::DecodeButtonReport(bytes->data(), bytes->size(), profile.buttons);
        profile.buttons = decoded.buttons;
        for (const device::PatternUpdate& u : decoded.patternUpdates)
            std::cerr << "quilletctl: note: the report holds a changed built-in recoil pattern " << u.number
                      << " (the agent's read-back would store it)\n";
    }
    std::cout << DecodedProfileJson(profile, slot, section) << '\n';
    return 0;
}

}  // namespace

const Command kReportCommand = {
    "report", "report settings|buttons [--file PATH] [--profile N]",
    "Prints the feature report that applying a profile sends to the mouse, as one line of\n"
    "lowercase hex including the report ID: the settings report (report 3, 80 hex digits) or the\n"
    "button report (report 4, 4098 hex digits). The profile is slot N of the settings file (yours,\n"
    "or PATH), by default the active one. Buttons whose event lists do not fit into the mouse's\n"
    "200 records are sent without them; a warning on standard error names them.",
    RunReport};

const Command kDecodeCommand = {
    "decode", "decode settings|buttons HEX [--file PATH] [--profile N]",
    "Decodes a settings report (80 hex digits) or button report (4098 hex digits) as the agent's\n"
    "read-back does and prints the resulting profile as JSON, in the form of 'show --json'.\n"
    "HEX may be '-' to read the report from standard input; blanks between digits are ignored.\n"
    "The report is decoded into a default profile, or, with --file and/or --profile, into slot N\n"
    "(default: the active one) of the settings file, whose buttons then decide which macro and\n"
    "pattern numbers are kept. Nothing is written.",
    RunDecode};

}  // namespace quillet::cli

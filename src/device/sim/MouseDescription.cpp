#include "device/sim/MouseDescription.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace quillet::sim {

namespace {

constexpr std::size_t kMaxLineBytes = 64 * 1024;
constexpr std::size_t kMaxTextBytes = 8 * 1024 * 1024;
constexpr std::size_t kMaxNameBytes = 127;  // what the kernel keeps of a name or path

bool ParseHex(const std::string& word, unsigned long max, unsigned long& value)
{
    if (word.empty() || word.size() > 8) return false;
    char* end = nullptr;
    value = std::strtoul(word.c_str(), &end, 16);
    return *end == '\0' && value <= max;
}

// "<len> <hex> <hex> ..." with exactly len bytes.
bool ParseBytes(std::istringstream& in, std::size_t max, std::vector<uint8_t>& out, std::string& why)
{
    std::string word;
    unsigned long length = 0;
    if (!(in >> word) || word.find_first_not_of("0123456789") != std::string::npos || word.size() > 6) {
        why = "a byte count is missing";
        return false;
    }
    length = std::strtoul(word.c_str(), nullptr, 10);
    if (length > max) {
        why = "more than " + std::to_string(max) + " bytes";
        return false;
    }
    out.clear();
    while (in >> word) {
        unsigned long b = 0;
        if (!ParseHex(word, 0xFF, b) || word.size() > 2) {
            why = "'" + word + "' is not a hex byte";
            return false;
        }
        if (out.size() == length) {
            why = "more bytes than the count says";
            return false;
        }
        out.push_back(static_cast<uint8_t>(b));
    }
    if (out.size() != length) {
        why = "the count says " + std::to_string(length) + " bytes, the line has " + std::to_string(out.size());
        return false;
    }
    return true;
}

std::string Hex(const std::vector<uint8_t>& bytes)
{
    std::string out = std::to_string(bytes.size());
    char b[4];
    for (uint8_t v : bytes) {
        std::snprintf(b, sizeof b, " %02x", v);
        out += b;
    }
    return out;
}

}  // namespace

const std::vector<uint8_t>* NodeDescription::FeatureAnswer(uint8_t id) const
{
    for (const auto& answer : featureAnswers)
        if (!answer.empty() && answer[0] == id) return &answer;
    return nullptr;
}

void NodeDescription::SetFeatureAnswer(std::vector<uint8_t> report)
{
    if (report.empty()) return;
    for (auto& answer : featureAnswers)
        if (!answer.empty() && answer[0] == report[0]) {
            answer = std::move(report);
            return;
        }
    featureAnswers.push_back(std::move(report));
}

MouseDescription ParseMouseDescription(const std::string& text, std::string& error)
{
    MouseDescription out;
    error.clear();
    if (text.size() > kMaxTextBytes) {
        error = "the description is larger than " + std::to_string(kMaxTextBytes) + " bytes";
        return {};
    }
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    // A node starts with "D:" or with the first line that needs one; "R:" after a node's own
    // "R:" starts the next node too, as a recording of several devices without "D:" lines has.
    bool open = false, haveDescriptor = false;
    const auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(number) + ": " + why;
        return MouseDescription{};
    };
    const auto startNode = [&]() -> bool {
        if (out.nodes.size() >= kMaxNodes) return false;
        out.nodes.emplace_back();
        open = true;
        haveDescriptor = false;
        return true;
    };
    while (std::getline(lines, line)) {
        ++number;
        if (line.size() > kMaxLineBytes) return fail("the line is too long");
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        if (line.size() < 2 || line[1] != ':') return fail("expected a line of the form 'X: ...'");
        const char kind = line[0];
        std::string rest = line.size() > 2 ? line.substr(line[2] == ' ' ? 3 : 2) : std::string();
        std::istringstream in(rest);
        std::string why;

        if (kind == 'D') {
            if (!startNode()) return fail("more than " + std::to_string(kMaxNodes) + " devices");
            continue;
        }
        if ((!open || (kind == 'R' && haveDescriptor)) && !startNode())
            return fail("more than " + std::to_string(kMaxNodes) + " devices");
        NodeDescription& node = out.nodes.back();
        switch (kind) {
        case 'R':
            if (!ParseBytes(in, kMaxDescriptorBytes, node.reportDescriptor, why)) return fail(why);
            haveDescriptor = true;
            break;
        case 'N':
            node.name = rest.substr(0, kMaxNameBytes);
            break;
        case 'P':
            node.phys = rest.substr(0, kMaxNameBytes);
            break;
        case 'I': {
            std::string b, v, p;
            unsigned long bus = 0, vendor = 0, product = 0;
            if (!(in >> b >> v >> p) || !ParseHex(b, 0xFFFF, bus) || !ParseHex(v, 0xFFFF, vendor) ||
                !ParseHex(p, 0xFFFF, product))
                return fail("expected 'I: <bus> <vendor> <product>' in hex");
            node.bus = static_cast<uint16_t>(bus);
            node.vendorId = static_cast<uint16_t>(vendor);
            node.productId = static_cast<uint16_t>(product);
            break;
        }
        case 'F': {
            std::vector<uint8_t> report;
            if (!ParseBytes(in, kMaxReportBytes, report, why)) return fail(why);
            if (report.empty()) return fail("a feature answer needs its report ID byte");
            if (node.featureAnswers.size() >= 256 && !node.FeatureAnswer(report[0]))
                return fail("more than 256 feature answers");
            node.SetFeatureAnswer(std::move(report));
            break;
        }
        case 'E': {
            std::string time;
            InputEvent event;
            if (!(in >> time)) return fail("expected 'E: <seconds> <len> <hex>'");
            char* end = nullptr;
            event.time = std::strtod(time.c_str(), &end);
            if (*end != '\0' || !(event.time >= 0) || event.time > 1e6) return fail("'" + time + "' is not a time in seconds");
            if (!ParseBytes(in, kMaxReportBytes, event.bytes, why)) return fail(why);
            if (node.events.size() >= kMaxEventsPerNode) return fail("too many input reports for one device");
            node.events.push_back(std::move(event));
            break;
        }
        default:
            break;  // other hid-recorder lines carry nothing we use
        }
    }
    for (std::size_t i = 0; i < out.nodes.size(); ++i)
        if (out.nodes[i].reportDescriptor.empty()) {
            error = "device " + std::to_string(i) + " has no report descriptor (an 'R:' line)";
            return {};
        }
    if (out.nodes.empty()) error = "the description has no device";
    return out;
}

std::string FormatMouseDescription(const MouseDescription& description)
{
    std::string out;
    char ids[64];
    for (std::size_t i = 0; i < description.nodes.size(); ++i) {
        const NodeDescription& node = description.nodes[i];
        out += "D: " + std::to_string(i) + "\n";
        out += "R: " + Hex(node.reportDescriptor) + "\n";
        out += "N: " + node.name + "\n";
        out += "P: " + node.phys + "\n";
        std::snprintf(ids, sizeof ids, "I: %x %04x %04x\n", node.bus, node.vendorId, node.productId);
        out += ids;
        for (const auto& answer : node.featureAnswers) out += "F: " + Hex(answer) + "\n";
        for (const InputEvent& event : node.events) {
            char time[32];
            std::snprintf(time, sizeof time, "E: %013.6f ", event.time);
            out += time + Hex(event.bytes) + "\n";
        }
    }
    return out;
}

}  // namespace quillet::sim

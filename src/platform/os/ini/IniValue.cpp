#include "platform/os/ini/IniValue.h"

#include <algorithm>
#include <cstdint>

namespace quillet::ini {

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}
}  // namespace

std::string_view TrimBlanks(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

std::string ToLowerAscii(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string_view UnquoteValue(std::string_view raw)
{
    std::string_view v = TrimBlanks(raw);
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return v;
}

int32_t LeadingInt(std::string_view text)
{
    std::string_view v = TrimBlanks(text);
    bool negative = false;
    if (!v.empty() && (v.front() == '-' || v.front() == '+')) {
        negative = v.front() == '-';
        v.remove_prefix(1);
    }
    uint32_t value = 0;  // unsigned arithmetic wraps like the 32-bit original, without overflow
    for (char c : v) {
        if (c < '0' || c > '9') break;
        value = value * 10u + static_cast<uint32_t>(c - '0');
    }
    if (negative) value = 0u - value;
    return static_cast<int32_t>(value);
}

std::string TruncateChars(std::string_view utf8, std::size_t maxChars)
{
    std::size_t chars = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        // A character starts at every byte that is not a continuation byte.
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
            if (chars == maxChars) return std::string(utf8.substr(0, i));
            ++chars;
        }
    }
    return std::string(utf8);
}

std::string EncodeStruct(const void* data, std::size_t size)
{
    static const char kHex[] = "0123456789ABCDEF";
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::string out;
    out.reserve(size * 2 + 2);
    unsigned sum = 0;
    for (std::size_t i = 0; i < size; ++i) {
        out += kHex[bytes[i] >> 4];
        out += kHex[bytes[i] & 0x0F];
        sum += bytes[i];
    }
    out += kHex[(sum >> 4) & 0x0F];
    out += kHex[sum & 0x0F];
    return out;
}

bool DecodeStruct(std::string_view text, void* data, std::size_t size)
{
    if (text.size() != size * 2 + 2) return false;
    std::string decoded(size, '\0');
    unsigned sum = 0;
    for (std::size_t i = 0; i <= size; ++i) {
        int hi = HexDigit(text[2 * i]);
        int lo = HexDigit(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        unsigned byte = static_cast<unsigned>(hi * 16 + lo);
        if (i == size) {
            if (byte != (sum & 0xFF)) return false;
        } else {
            decoded[i] = static_cast<char>(byte);
            sum += byte;
        }
    }
    if (size) std::copy(decoded.begin(), decoded.end(), static_cast<char*>(data));
    return true;
}

}  // namespace quillet::ini

#include "skin/values/SkinRect.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <limits>

namespace quillet::skin {

namespace {

// One decimal integer the way scanf's %d reads it (leading blanks, optional sign);
// out-of-range values saturate instead of being undefined.
bool ReadInt(std::string_view s, std::size_t& pos, int64_t& out)
{
    std::size_t p = pos;
    while (p < s.size() && std::isspace(static_cast<unsigned char>(s[p]))) ++p;
    bool negative = false;
    if (p < s.size() && (s[p] == '+' || s[p] == '-')) negative = s[p++] == '-';
    if (p >= s.size() || !std::isdigit(static_cast<unsigned char>(s[p]))) return false;
    int64_t v = 0;
    constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    while (p < s.size() && std::isdigit(static_cast<unsigned char>(s[p]))) {
        v = std::min<int64_t>(v * 10 + (s[p] - '0'), kLimit);
        ++p;
    }
    v = negative ? -v : v;
    out = std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    pos = p;
    return true;
}

int32_t Clamp32(int64_t v)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

std::atomic<int32_t> boundWidth{4 * 16384}, boundHeight{4 * 16384};

bool Within(int32_t v, int32_t bound) { return v >= -bound && v <= bound; }

}  // namespace

void SetSkinRectBound(int32_t width, int32_t height)
{
    boundWidth = std::max(width, 0);
    boundHeight = std::max(height, 0);
}

SkinRect ParseSkinRect(std::string_view value)
{
    SkinRect r;
    std::string_view rest = value;
    if (std::size_t comma = value.find(','); comma != std::string_view::npos) {
        r.name = std::string(value.substr(0, comma));
        rest = value.substr(comma + 1);
    }

    int64_t fields[4] = {0, 0, 0, 0};
    std::size_t pos = 0;
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            if (pos >= rest.size() || rest[pos] != ',') break;
            ++pos;
        }
        if (!ReadInt(rest, pos, fields[i])) break;
    }
    r.left = Clamp32(fields[0]);
    r.top = Clamp32(fields[1]);
    r.right = Clamp32(fields[0] + fields[2]);
    r.bottom = Clamp32(fields[1] + fields[3]);

    const int32_t w = boundWidth, h = boundHeight;
    if (!Within(r.left, w) || !Within(r.right, w) || !Within(r.top, h) || !Within(r.bottom, h))
        r.left = r.top = r.right = r.bottom = 0;

    r.single = rest.find("TRUE") != std::string_view::npos;

    // Drop the flag field, then the text is the last field of what remains.
    if (std::size_t last = rest.rfind(','); last != std::string_view::npos) {
        std::string_view head = rest.substr(0, last);
        if (std::size_t textStart = head.rfind(','); textStart != std::string_view::npos)
            r.text = std::string(head.substr(textStart + 1));
    }
    return r;
}

}  // namespace quillet::skin

#include "recoil/PatternInput.h"

#include <algorithm>
#include <cctype>
#include <climits>

namespace quillet {

FieldRange RangeOf(BulletField field)
{
    switch (field) {
    case BulletField::Interval: return {0, 999};
    case BulletField::Horizontal: return {-50, 50};
    case BulletField::Vertical: return {-50, 0};
    }
    return {0, 0};
}

int LeadingNumber(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > INT_MAX) value = INT_MAX;   // saturate instead of wrapping
    }
    return int(negative ? -value : value);
}

std::string StepFieldText(BulletField field, const std::string& text, int delta)
{
    const FieldRange r = RangeOf(field);
    const long long v = static_cast<long long>(LeadingNumber(text)) + delta;
    return std::to_string(std::clamp<long long>(v, r.min, r.max));
}

std::string CleanOffsetText(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char before = i > 0 ? text[i - 1] : '\0';
        if (c == '-' && i != 0) continue;
        if (c == '0' && i == 0 && text.size() > 1) continue;
        if (c == '0' && (before == '-' || before == '0')) continue;
        out += c;
    }
    if (out == "-0") out = "0";
    return out;
}

std::string CheckFieldText(BulletField field, const std::string& text)
{
    const FieldRange r = RangeOf(field);
    if (field == BulletField::Interval)
        return LeadingNumber(text) > r.max ? std::to_string(r.max) : text;
    const std::string cleaned = CleanOffsetText(text);
    const int v = LeadingNumber(cleaned);
    if (v < r.min) return std::to_string(r.min);
    if (v > r.max) return std::to_string(r.max);
    return cleaned;
}

}  // namespace quillet

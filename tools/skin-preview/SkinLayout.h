#pragma once
// A skin-and-language file read as a whole, for the skin tools and the skin test: every
// section and key in file order, and the rectangle values parsed. The programs themselves
// look values up one at a time; the tools need to walk all of them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillet::skintools {

struct LayoutRect {
    std::string name;
    int left = 0, top = 0, right = 0, bottom = 0;
    std::string text;
    bool single = false;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Empty() const { return right <= left || bottom <= top; }
    bool Intersects(const LayoutRect& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    bool Contains(const LayoutRect& o) const {
        return o.left >= left && o.top >= top && o.right <= right && o.bottom <= bottom;
    }
    LayoutRect Shifted(int dx, int dy = 0) const {
        LayoutRect r = *this;
        r.left += dx; r.right += dx; r.top += dy; r.bottom += dy;
        return r;
    }
};

// "name,left,top,width,height,text,flag" with the rules of the configurator's parser.
LayoutRect ParseRectValue(std::string_view value);

struct LayoutEntry {
    std::string key;    // as written, trimmed
    std::string value;  // trimmed
};

struct LayoutSection {
    std::string name;
    std::vector<LayoutEntry> entries;
};

class SkinLayout {
public:
    // Empty layout when the file cannot be read.
    static SkinLayout Load(const std::string& path);
    static SkinLayout Parse(std::string_view text);

    bool Loaded() const { return !sections_.empty(); }
    const std::vector<LayoutSection>& Sections() const { return sections_; }
    // Case-insensitive, trimmed section and key; the first match wins.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;
    LayoutRect Rect(std::string_view section, std::string_view key) const;
    // Sections differing only in case are one section; this lists them merged, first spelling.
    const LayoutSection* Section(std::string_view name) const;

private:
    std::vector<LayoutSection> sections_;
};

bool EqualNoCase(std::string_view a, std::string_view b);
std::string Trim(std::string_view s);

}  // namespace quillet::skintools

#include "SkinLayout.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include "skin/values/SkinRect.h"

namespace quillet::skintools {

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string Trim(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return std::string(s.substr(b, e - b));
}

LayoutRect ParseRectValue(std::string_view value) {
    // The programs' own parser, so the tools see exactly what the windows will.
    const quillet::skin::SkinRect parsed = quillet::skin::ParseSkinRect(value);
    LayoutRect r;
    r.name = parsed.name;
    r.left = parsed.left;
    r.top = parsed.top;
    r.right = parsed.right;
    r.bottom = parsed.bottom;
    r.text = parsed.text;
    r.single = parsed.single;
    return r;
}

SkinLayout SkinLayout::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str());
}

SkinLayout SkinLayout::Parse(std::string_view text) {
    SkinLayout layout;
    LayoutSection* current = nullptr;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string line = Trim(text.substr(pos, end - pos));
        pos = end + 1;
        if (line.empty() || line[0] == ';') continue;
        if (line.front() == '[' && line.back() == ']') {
            std::string name = Trim(std::string_view(line).substr(1, line.size() - 2));
            current = nullptr;
            for (auto& s : layout.sections_)
                if (EqualNoCase(s.name, name)) current = &s;
            if (!current) {
                layout.sections_.push_back({name, {}});
                current = &layout.sections_.back();
            }
            continue;
        }
        auto eq = line.find('=');
        if (!current || eq == std::string::npos) continue;
        std::string key = Trim(std::string_view(line).substr(0, eq));
        bool seen = false;
        for (const auto& e : current->entries)
            if (EqualNoCase(e.key, key)) seen = true;
        if (!seen) current->entries.push_back({key, Trim(std::string_view(line).substr(eq + 1))});
        if (pos > text.size()) break;
    }
    return layout;
}

const LayoutSection* SkinLayout::Section(std::string_view name) const {
    std::string n = Trim(name);
    for (const auto& s : sections_)
        if (EqualNoCase(s.name, n)) return &s;
    return nullptr;
}

std::optional<std::string> SkinLayout::Value(std::string_view section, std::string_view key) const {
    const LayoutSection* s = Section(section);
    if (!s) return std::nullopt;
    std::string k = Trim(key);
    for (const auto& e : s->entries)
        if (EqualNoCase(e.key, k)) return e.value;
    return std::nullopt;
}

LayoutRect SkinLayout::Rect(std::string_view section, std::string_view key) const {
    return ParseRectValue(Value(section, key).value_or(""));
}

}  // namespace quillet::skintools

#include "platform/os/ini/IniDocument.h"

#include "platform/os/ini/IniValue.h"

#include <algorithm>

namespace quillet::ini {

namespace {

// Values are single lines; a line break in a value would start new keys or sections.
std::string OneLine(std::string_view value)
{
    std::string out(value);
    for (char& c : out)
        if (c == '\n' || c == '\r') c = ' ';
    return out;
}

}  // namespace

void IniDocument::IndexLine(Section& s, std::size_t i)
{
    Line& line = s.lines[i];
    std::string_view t = TrimBlanks(line.text);
    if (t.empty() || t.front() == ';') return;
    std::size_t eq = line.text.find('=');
    if (eq == std::string::npos) return;
    std::string_view key = TrimBlanks(std::string_view(line.text).substr(0, eq));
    if (key.empty()) return;
    line.key = ToLowerAscii(key);
    line.valuePos = eq + 1;
    s.index.emplace(line.key, i);  // keeps the first of duplicate keys
}

IniDocument IniDocument::Parse(std::string_view text)
{
    IniDocument doc;
    Section* current = nullptr;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(pos, end - pos);
        pos = end + 1;
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);

        std::string_view t = TrimBlanks(raw);
        if (!t.empty() && t.front() == '[') {
            std::string_view name = t.substr(1);
            std::size_t close = name.find(']');
            if (close != std::string_view::npos) name = name.substr(0, close);
            Section s;
            s.header = std::string(raw);
            s.name = ToLowerAscii(TrimBlanks(name));
            doc.sections_.push_back(std::move(s));
            doc.sectionIndex_.emplace(doc.sections_.back().name, doc.sections_.size() - 1);
            current = &doc.sections_.back();
            continue;
        }
        if (!current) {
            doc.prelude_.emplace_back(raw);
            continue;
        }
        current->lines.push_back(Line{std::string(raw), {}, 0});
        IndexLine(*current, current->lines.size() - 1);
    }
    return doc;
}

const IniDocument::Line* IniDocument::Find(std::string_view section, std::string_view key) const
{
    auto s = sectionIndex_.find(ToLowerAscii(TrimBlanks(section)));
    if (s == sectionIndex_.end()) return nullptr;
    const Section& sec = sections_[s->second];
    auto k = sec.index.find(ToLowerAscii(TrimBlanks(key)));
    if (k == sec.index.end()) return nullptr;
    return &sec.lines[k->second];
}

std::optional<std::string_view> IniDocument::RawValue(std::string_view section, std::string_view key) const
{
    const Line* line = Find(section, key);
    if (!line) return std::nullopt;
    return TrimBlanks(std::string_view(line->text).substr(line->valuePos));
}

int32_t IniDocument::GetInt(std::string_view section, std::string_view key, int32_t defaultValue) const
{
    auto raw = RawValue(section, key);
    if (!raw) return defaultValue;
    // An empty value reads no characters, which the integer read treats like a missing key.
    std::string_view v = UnquoteValue(raw->substr(0, std::min(raw->size(), kMaxStringChars)));
    return v.empty() ? defaultValue : LeadingInt(v);
}

std::string IniDocument::GetString(std::string_view section, std::string_view key,
                                   std::string_view defaultValue, std::size_t maxChars) const
{
    auto raw = RawValue(section, key);
    std::string_view v = raw ? UnquoteValue(*raw) : defaultValue;
    return TruncateChars(v, std::min(maxChars, kMaxStringChars));
}

bool IniDocument::GetStruct(std::string_view section, std::string_view key, void* data,
                            std::size_t size) const
{
    auto raw = RawValue(section, key);
    return raw && DecodeStruct(*raw, data, size);
}

bool IniDocument::HasSection(std::string_view section) const
{
    return sectionIndex_.count(ToLowerAscii(TrimBlanks(section))) != 0;
}

IniDocument::Section& IniDocument::SectionFor(std::string_view section)
{
    std::string name = ToLowerAscii(TrimBlanks(section));
    auto it = sectionIndex_.find(name);
    if (it != sectionIndex_.end()) return sections_[it->second];
    Section s;
    s.header = "[" + OneLine(TrimBlanks(section)) + "]";
    s.name = name;
    sections_.push_back(std::move(s));
    sectionIndex_.emplace(name, sections_.size() - 1);
    return sections_.back();
}

void IniDocument::SetString(std::string_view section, std::string_view key, std::string_view value)
{
    Section& s = SectionFor(section);
    std::string text = OneLine(TrimBlanks(key)) + "=" + OneLine(value);
    auto it = s.index.find(ToLowerAscii(TrimBlanks(key)));
    if (it != s.index.end()) {
        Line& line = s.lines[it->second];
        line.text = std::move(text);
        line.valuePos = TrimBlanks(key).size() + 1;
        return;
    }
    // New keys go right after the last entry of the section, before trailing blank lines.
    std::size_t pos = s.lines.size();
    while (pos > 0 && s.lines[pos - 1].key.empty() && TrimBlanks(s.lines[pos - 1].text).empty()) --pos;
    s.lines.insert(s.lines.begin() + static_cast<std::ptrdiff_t>(pos), Line{std::move(text), {}, 0});
    IndexLine(s, pos);
}

void IniDocument::SetInt(std::string_view section, std::string_view key, int32_t value)
{
    SetString(section, key, std::to_string(value));
}

void IniDocument::SetStruct(std::string_view section, std::string_view key, const void* data,
                            std::size_t size)
{
    SetString(section, key, EncodeStruct(data, size));
}

void IniDocument::Reindex(Section& s)
{
    s.index.clear();
    for (std::size_t i = 0; i < s.lines.size(); ++i) {
        s.lines[i].key.clear();
        IndexLine(s, i);
    }
}

void IniDocument::ReindexSections()
{
    sectionIndex_.clear();
    for (std::size_t i = 0; i < sections_.size(); ++i) sectionIndex_.emplace(sections_[i].name, i);
}

void IniDocument::RemoveKey(std::string_view section, std::string_view key)
{
    const std::string name = ToLowerAscii(TrimBlanks(section)), k = ToLowerAscii(TrimBlanks(key));
    for (Section& s : sections_) {
        if (s.name != name || !s.index.count(k)) continue;
        std::erase_if(s.lines, [&](const Line& line) { return line.key == k; });
        Reindex(s);
    }
}

void IniDocument::RemoveSection(std::string_view section)
{
    const std::string name = ToLowerAscii(TrimBlanks(section));
    if (!sectionIndex_.count(name)) return;
    std::erase_if(sections_, [&](const Section& s) { return s.name == name; });
    ReindexSections();
}

void IniDocument::ForEachValue(
    const std::function<void(std::string_view, std::string_view, std::string_view)>& visit) const
{
    for (std::size_t si = 0; si < sections_.size(); ++si) {
        const Section& s = sections_[si];
        if (sectionIndex_.at(s.name) != si) continue;  // reads see the first section of a name
        std::string_view header = TrimBlanks(s.header).substr(1);
        header = TrimBlanks(header.substr(0, header.find(']')));
        for (std::size_t i = 0; i < s.lines.size(); ++i) {
            const Line& line = s.lines[i];
            if (line.key.empty() || s.index.at(line.key) != i) continue;
            const std::string_view text(line.text);
            visit(header, TrimBlanks(text.substr(0, line.valuePos - 1)), TrimBlanks(text.substr(line.valuePos)));
        }
    }
}

void IniDocument::ForEachLine(
    const std::function<void(std::string_view, std::string_view, std::string_view, std::string_view)>& visit) const
{
    for (const std::string& line : prelude_) visit({}, {}, {}, line);
    for (const Section& s : sections_) {
        std::string_view header = TrimBlanks(s.header).substr(1);
        header = TrimBlanks(header.substr(0, header.find(']')));
        for (const Line& line : s.lines) {
            const std::string_view text(line.text);
            if (line.key.empty())
                visit(header, {}, {}, text);
            else
                visit(header, TrimBlanks(text.substr(0, line.valuePos - 1)), TrimBlanks(text.substr(line.valuePos)), text);
        }
    }
}

std::string IniDocument::Serialize() const
{
    std::string out;
    for (const std::string& line : prelude_) out += line + '\n';
    for (const Section& s : sections_) {
        out += s.header + '\n';
        for (const Line& line : s.lines) out += line.text + '\n';
    }
    return out;
}

}  // namespace quillet::ini

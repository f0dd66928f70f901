#pragma once
// An INI text held in memory with the lookup and update rules of the Windows
// private-profile functions: section and key names match case-insensitively and
// trimmed, the first of duplicate sections or keys wins, a new key goes after the
// last entry of its section and a new section goes to the end of the text.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quillet::ini {

class IniDocument {
public:
    IniDocument() = default;

    // Parses UTF-8 text (CR LF or LF); never fails, lines it cannot use are kept as they are.
    static IniDocument Parse(std::string_view utf8Text);

    // The raw value of a key: surrounding blanks trimmed, nothing else changed.
    std::optional<std::string_view> RawValue(std::string_view section, std::string_view key) const;

    // Windows-style reads (see IniValue.h for the value rules).
    int32_t GetInt(std::string_view section, std::string_view key, int32_t defaultValue) const;
    std::string GetString(std::string_view section, std::string_view key,
                          std::string_view defaultValue, std::size_t maxChars = kMaxStringChars) const;
    bool GetStruct(std::string_view section, std::string_view key, void* data, std::size_t size) const;

    void SetString(std::string_view section, std::string_view key, std::string_view value);
    void SetInt(std::string_view section, std::string_view key, int32_t value);
    void SetStruct(std::string_view section, std::string_view key, const void* data, std::size_t size);

    bool HasSection(std::string_view section) const;

    // Removes a key (all its duplicates) or a whole section (all sections of that name).
    void RemoveKey(std::string_view section, std::string_view key);
    void RemoveSection(std::string_view section);

    // Every value a read can see (the first of duplicates), in file order, with the section
    // and key names as written and the raw value.
    void ForEachValue(const std::function<void(std::string_view section, std::string_view key,
                                                std::string_view rawValue)>& visit) const;

    // Every line but the section headers as written, duplicates, comments and lines that are no
    // entry included, with the name of its section (empty before the first); key and rawValue
    // are empty for a line that is no entry.
    void ForEachLine(const std::function<void(std::string_view section, std::string_view key,
                                               std::string_view rawValue, std::string_view line)>& visit) const;

    // UTF-8 text with LF line ends.
    std::string Serialize() const;

    // A read takes at most this many characters (a 4096-character buffer with its terminating zero).
    static constexpr std::size_t kMaxStringChars = 4095;

private:
    struct Line {
        std::string text;       // the line as it stands in the file
        std::string key;        // lower-case trimmed key; empty when the line is no entry
        std::size_t valuePos = 0;
    };
    struct Section {
        std::string header;     // "[Name]" line as written
        std::string name;       // lower-case trimmed name
        std::vector<Line> lines;
        std::unordered_map<std::string, std::size_t> index;  // first entry per key
    };

    const Line* Find(std::string_view section, std::string_view key) const;
    Section& SectionFor(std::string_view section);
    static void IndexLine(Section& s, std::size_t i);
    static void Reindex(Section& s);
    void ReindexSections();

    std::vector<std::string> prelude_;                      // lines before the first section
    std::vector<Section> sections_;
    std::unordered_map<std::string, std::size_t> sectionIndex_;  // first section per name
};

}  // namespace quillet::ini

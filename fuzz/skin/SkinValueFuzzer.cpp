// Feeds arbitrary bytes to the rectangle parser and, as a skin file, to the value lookups.
// Input: one byte n, then n bytes of a rectangle value, then the bytes of a skin file.
// The file is decoded and parsed in memory exactly as the skin reader does it after reading
// the file, so no file is written per run.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/os/ini/IniDocument.h"
#include "platform/os/ini/TextEncoding.h"
#include "skin/values/SkinRect.h"

namespace {

using quillet::ini::IniDocument;

void Check(bool ok)
{
    if (!ok) __builtin_trap();
}

std::size_t CharCount(std::string_view utf8)
{
    std::size_t n = 0;
    for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
    return n;
}

void CheckRect(std::string_view value)
{
    const quillet::skin::SkinRect r = quillet::skin::ParseSkinRect(value);
    const std::size_t comma = value.find(',');
    const std::string_view rest = comma == std::string_view::npos ? value : value.substr(comma + 1);
    Check(r.name.find(',') == std::string::npos);
    Check(r.text.find(',') == std::string::npos);
    Check(r.single == (rest.find("TRUE") != std::string_view::npos));
    if (comma == std::string_view::npos) Check(r.name.empty());
    // Every field ends at a comma: fewer than three commas after the name leave no text.
    std::size_t commas = 0;
    for (char c : rest) commas += c == ',';
    if (commas < 2) Check(r.text.empty());
}

// A lookup as the skin reader makes it: at most 4095 characters, empty when missing.
std::string SkinValue(const IniDocument& doc, std::string_view section, std::string_view key,
                      std::string_view fallback = {})
{
    std::string value = doc.GetString(section, key, fallback, IniDocument::kMaxStringChars);
    Check(CharCount(value) <= IniDocument::kMaxStringChars);
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const std::size_t valueSize = std::min<std::size_t>(data[0], size - 1);
    const std::string_view value(reinterpret_cast<const char*>(data + 1), valueSize);
    const std::string_view fileText(reinterpret_cast<const char*>(data + 1 + valueSize), size - 1 - valueSize);
    CheckRect(value);

    const IniDocument doc = IniDocument::Parse(quillet::ini::DecodeFileText(fileText));

    // Look up the sections and keys the file names itself, plus the fixed ones.
    std::string section = "GLOBAL";
    std::size_t lookups = 0;
    for (std::size_t pos = 0; pos < fileText.size() && lookups < 6;) {
        std::size_t end = fileText.find('\n', pos);
        if (end == std::string_view::npos) end = fileText.size();
        std::string_view line = fileText.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.front() == '[') {
            section = std::string(line.substr(1, line.find(']') == std::string_view::npos ? std::string_view::npos
                                                                                         : line.find(']') - 1));
            continue;
        }
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        CheckRect(SkinValue(doc, section, line.substr(0, eq)));
        ++lookups;
    }
    SkinValue(doc, "GLOBAL", "FONT", "Segoe UI");
    char key[16];
    std::snprintf(key, sizeof key, "%X", static_cast<unsigned>(data[0]));  // a function text
    SkinValue(doc, "FUNC_STRING", key);
    return 0;
}

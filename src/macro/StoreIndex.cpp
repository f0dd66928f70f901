#include "macro/StoreIndex.h"

#include <algorithm>

#include "macro/MacroNames.h"
#include "platform/ini/IniFile.h"

namespace quillet::store_index {

namespace {
constexpr std::string_view kSetting = "Setting";
constexpr std::string_view kTotal = "Total";
}  // namespace

int Total(const ini::IniDocument& doc)
{
    return std::clamp(doc.GetInt(kSetting, kTotal, 0), 0, MacroList::kMaxEntries);
}

int NumberOf(const ini::IniDocument& doc, int index)
{
    return doc.GetInt(kSetting, std::to_string(index), index);
}

void Register(ini::IniDocument& doc, int number)
{
    const int total = doc.GetInt(kSetting, kTotal, 0);
    doc.SetInt(kSetting, std::to_string(total), number);
    doc.SetInt(kSetting, kTotal, total + 1);
}

void Rewrite(ini::IniDocument& doc, const MacroList& list)
{
    doc = ini::IniDocument();
    doc.SetInt(kSetting, kTotal, list.size());
    for (int i = 0; i < list.size(); ++i) doc.SetInt(kSetting, std::to_string(i), list.at(i).number);
}

int NumberAt(const std::string& path, int index)
{
    if (index < 0) return -1;
    return ini::GetProfileInt(path, kSetting, std::to_string(index), -1);
}

std::string NameOf(const std::string& path, const std::string& section, int number, std::string_view baseName)
{
    if (number == -1) return std::string(baseName);
    std::string name = ini::GetProfileString(path, section, "Name", "");
    return name.empty() ? NumberedName(baseName, number + 1) : name;
}

}  // namespace quillet::store_index

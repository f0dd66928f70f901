#include "macro/StoreIndex.h"

#include <algorithm>
#include <cstring>

#include "macro/MacroNames.h"
#include "platform/os/ini/IniFile.h"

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

void KeepListed(ini::IniDocument& doc, int number)
{
    const std::vector<int> numbers = AllNumbers(doc);
    if (std::find(numbers.begin(), numbers.end(), number) == numbers.end()) Register(doc, number);
}

std::vector<int> AllNumbers(const ini::IniDocument& doc)
{
    const int total = std::clamp(doc.GetInt(kSetting, kTotal, 0), 0, kMaxIndexEntries);
    std::vector<int> numbers;
    numbers.reserve(std::size_t(total));
    for (int i = 0; i < total; ++i) numbers.push_back(NumberOf(doc, i));
    return numbers;
}

void WriteIndex(ini::IniDocument& doc, const std::vector<int>& numbers)
{
    const int oldTotal = std::clamp(doc.GetInt(kSetting, kTotal, 0), 0, kMaxIndexEntries);
    doc.SetInt(kSetting, kTotal, int(numbers.size()));
    for (std::size_t i = 0; i < numbers.size(); ++i) doc.SetInt(kSetting, std::to_string(i), numbers[i]);
    for (int i = int(numbers.size()); i < oldTotal; ++i) doc.RemoveKey(kSetting, std::to_string(i));
}

int FreeNumber(const std::vector<int>& numbers)
{
    std::vector<int> sorted(numbers);
    std::sort(sorted.begin(), sorted.end());
    int n = 0;
    for (int used : sorted) {
        if (used == n) ++n;
        else if (used > n) break;
    }
    return n;
}

int AddNumber(ini::IniDocument& doc, int number)
{
    std::vector<int> numbers = AllNumbers(doc);
    if (number < 0 || std::find(numbers.begin(), numbers.end(), number) != numbers.end()) number = FreeNumber(numbers);
    Register(doc, number);
    return number;
}

bool AddEntry(const std::string& path, int number, const std::function<void(ini::IniDocument&, int)>& write,
              int* numberAdded)
{
    int added = number;
    const bool written = ini::IniFile::Update(path, [&](ini::IniDocument& doc) {
        added = AddNumber(doc, number);
        write(doc, added);
    });
    if (written && numberAdded) *numberAdded = added;
    return written;
}

namespace {
bool SameEntry(const MacroRecord& a, const MacroRecord& b)
{
    return a.number == b.number && a.name == b.name && a.repeatType == b.repeatType && a.repeatCount == b.repeatCount &&
           std::memcmp(a.events.data(), b.events.data(), sizeof a.events) == 0;
}
}  // namespace

void MergeChanges(ini::IniDocument& doc, const MacroList* base, MacroList& list,
                  const std::function<std::string(int)>& sectionOf,
                  const std::function<void(ini::IniDocument&, const MacroRecord&)>& write)
{
    const auto has = [](const std::vector<int>& v, int n) { return std::find(v.begin(), v.end(), n) != v.end(); };
    std::vector<int> numbers = AllNumbers(doc);
    if (!doc.HasSection(kSetting)) doc.SetInt(kSetting, kTotal, 0);  // the index leads a new file
    if (!base) {
        // The whole list first, in its order; then what only the file holds.
        std::vector<int> ordered;
        for (const MacroRecord& entry : list) {
            if (!has(ordered, entry.number)) ordered.push_back(entry.number);
            write(doc, entry);
        }
        for (int n : numbers)
            if (!has(ordered, n)) ordered.push_back(n);
        WriteIndex(doc, ordered);
        return;
    }
    for (const MacroRecord& old : *base) {
        if (list.IndexOfNumber(old.number) >= 0) continue;
        std::erase(numbers, old.number);
        doc.RemoveSection(sectionOf(old.number));
    }
    for (int i = 0; i < list.size(); ++i) {
        MacroRecord& entry = list.at(i);
        const int b = base->IndexOfNumber(entry.number);
        if (b < 0) {
            // New here; another program may have given its number to an entry of its own.
            if (entry.number < 0 || has(numbers, entry.number)) entry.number = FreeNumber(numbers);
            numbers.push_back(entry.number);
        } else if (SameEntry(base->at(b), entry)) {
            continue;
        } else if (!has(numbers, entry.number)) {
            continue;  // deleted by another program meanwhile; an edit does not bring it back
        }
        write(doc, entry);
    }
    WriteIndex(doc, numbers);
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

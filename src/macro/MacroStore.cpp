#include "macro/MacroStore.h"

#include <array>

#include "macro/StoreIndex.h"
#include "platform/os/ini/IniFile.h"
#include "platform/os/paths/Paths.h"

namespace quillet {

namespace {

// Name, events and repeat fields of one section into `record`; the events are cleared
// first, so a missing or damaged "Macro" value leaves none.
void ReadSection(const ini::IniDocument& doc, std::string_view section, MacroRecord& record)
{
    record.name = doc.GetString(section, "Name", "");
    record.events = {};
    doc.GetStruct(section, "Macro", record.events.data(), sizeof record.events);
    record.repeatCount = static_cast<uint8_t>(doc.GetInt(section, "ReaptTimes", 0));
    record.repeatType = static_cast<uint8_t>(doc.GetInt(section, "ReaptType", 0));
}

void WriteRecord(ini::IniDocument& doc, int number, const MacroRecord& record)
{
    const std::string section = MacroStore::SectionName(number);
    doc.SetString(section, "Name", record.name);
    doc.SetInt(section, "ReaptTimes", record.repeatCount);
    doc.SetInt(section, "ReaptType", record.repeatType);
    doc.SetStruct(section, "Macro", record.events.data(), sizeof record.events);
}

// An entry as a list write leaves it: its section holds what the list knows, nothing older.
void WriteListEntry(ini::IniDocument& d, const MacroRecord& r)
{
    const std::string section = MacroStore::SectionName(r.number);
    d.RemoveSection(section);
    d.SetString(section, "Name", r.name);
    d.SetStruct(section, "Macro", r.events.data(), sizeof r.events);
    d.SetInt(section, "ReaptTimes", r.repeatCount);
    d.SetInt(section, "ReaptType", r.repeatType);
}

constexpr std::array<uint8_t, 7> kBuiltInKeys = {0x36, 0x38, 0x2C, 0x49, 0x41, 0x39, 0x31};

}  // namespace

MacroStore::MacroStore(std::string path) : path_(std::move(path)) {}

MacroStore MacroStore::User() { return MacroStore(paths::MacroStorePath()); }

std::string MacroStore::SectionName(int number) { return "MacroProfile" + std::to_string(number); }

void MacroStore::GetMacroSetting(MacroList& list) const
{
    list.Clear();
    const ini::IniDocument doc = ini::IniFile::Load(path_);
    const int total = store_index::Total(doc);
    for (int i = 0; i < total; ++i) {
        MacroRecord record;
        record.number = store_index::NumberOf(doc, i);
        ReadSection(doc, SectionName(record.number), record);
        list.Append(std::move(record));
    }
}

std::string MacroStore::ReadMacroRecord(MacroList& list, int index) const
{
    MacroRecord& record = list.at(index);
    ReadSection(ini::IniFile::Load(path_), SectionName(record.number), record);
    return record.name;
}

bool MacroStore::SaveMacroSetting(const MacroList& base, MacroList& list) const
{
    return ini::IniFile::Update(path_, [&](ini::IniDocument& doc) {
        store_index::MergeChanges(doc, &base, list, SectionName, WriteListEntry);
    });
}

bool MacroStore::SaveMacroSetting(const MacroList& list) const
{
    return ini::IniFile::Update(path_, [&](ini::IniDocument& doc) {
        MacroList all = list;
        store_index::MergeChanges(doc, nullptr, all, SectionName, WriteListEntry);
    });
}

bool MacroStore::RegisterNewMacro(int number) const
{
    return ini::IniFile::Update(path_, [&](ini::IniDocument& doc) { store_index::Register(doc, number); });
}

bool MacroStore::WriteMacroRecord(int number, const MacroRecord& record) const
{
    return ini::IniFile::Update(path_, [&](ini::IniDocument& doc) {
        store_index::KeepListed(doc, number);
        WriteRecord(doc, number, record);
    });
}

bool MacroStore::AddMacro(int number, const MacroRecord& record, int* numberAdded) const
{
    return store_index::AddEntry(
        path_, number, [&](ini::IniDocument& doc, int added) { WriteRecord(doc, added, record); }, numberAdded);
}

MacroRecord MacroStore::LoadMacroRecord(int number) const
{
    MacroRecord record;
    record.number = number;
    ReadSection(ini::IniFile::Load(path_), SectionName(number), record);
    return record;
}

int MacroStore::MacroNumberAt(int index) const
{
    return store_index::NumberAt(path_, index);
}

std::string MacroStore::MacroNameOf(int number, std::string_view baseName) const
{
    return store_index::NameOf(path_, SectionName(number), number, baseName);
}

void MacroStore::CopyMacroToButton(ButtonAssignment& button) const
{
    if (button.function != fn::kMacro || button.source == -1) return;
    CopyMacroToButton(ini::IniFile::Load(path_), button);
}

void MacroStore::CopyMacroToButton(const ini::IniDocument& doc, ButtonAssignment& button) const
{
    if (button.function != fn::kMacro || button.source == -1) return;
    const std::string section = SectionName(button.source);
    button.events = {};
    button.eventCount = 0;
    doc.GetStruct(section, "Macro", button.events.data(), sizeof button.events);
    button.eventCount = static_cast<uint8_t>(CountEvents(button.events));
    // The repeat is part of the macro: an edit of it in the store must reach the button too.
    button.repeatType = RepeatTypeFromStore(doc.GetInt(section, "ReaptType", button.repeatType));
    button.repeatCount = RepeatCountFromStore(doc.GetInt(section, "ReaptTimes", button.repeatCount));
}

DeleteResult MacroStore::DeleteMacro(MacroList& list, int index, const std::vector<int>& marks) const
{
    const MacroList before = list;
    const DeleteResult result = DeleteEntry(list, index, marks, 0);
    if (result == DeleteResult::Deleted) SaveMacroSetting(before, list);
    return result;
}

MacroEventArray BuiltInMacro(int function)
{
    MacroEventArray events{};
    if (function < fn::kOneKeyFirst || function > fn::kOneKeyLast) return events;
    const uint8_t key = kBuiltInKeys[static_cast<std::size_t>(function - fn::kOneKeyFirst)];
    events[0] = {key, 0, 1};
    events[1] = {event_code::kDelay, 0, 30};
    events[2] = {key, 0, 0};
    return events;
}

void CopyBuiltInToButton(ButtonAssignment& button)
{
    if (button.function < fn::kOneKeyFirst || button.function > fn::kOneKeyLast) return;
    button.events = BuiltInMacro(button.function);
    button.eventCount = 3;
}

}  // namespace quillet

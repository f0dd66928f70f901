#include "recoil/RecoilStore.h"

#include <sys/stat.h>

#include "macro/StoreIndex.h"
#include "platform/os/ini/IniFile.h"
#include "platform/os/paths/Paths.h"
#include "platform/os/trace/TraceLog.h"
#include "recoil/PatternEvents.h"
#include "recoil/RecoilPresets.h"

namespace quillet {

namespace {

constexpr std::string_view kSetting = "Setting";

void ReadEvents(const ini::IniDocument& doc, std::string_view section, MacroEventArray& events)
{
    events = {};
    doc.GetStruct(section, "Macro", events.data(), sizeof events);
}

void WriteRecord(ini::IniDocument& doc, int number, const PatternRecord& record)
{
    const std::string section = RecoilStore::SectionName(number);
    const int count = ClampBulletCount(record.bulletCount);
    const MacroEventArray events = BuildPatternEvents(number, count, record.steps);
    doc.SetString(section, "Name", record.name);
    doc.SetInt(section, "ReaptTimes", 0);
    doc.SetInt(section, "ReaptType", record.repeatType);
    doc.SetInt(section, "BulletNum", count);
    doc.SetStruct(section, "Macro", events.data(), sizeof events);
}

// An entry as a list write leaves it: its section holds what the list knows, nothing older.
void WriteListEntry(ini::IniDocument& d, const MacroRecord& r)
{
    const std::string section = RecoilStore::SectionName(r.number);
    d.RemoveSection(section);
    d.SetString(section, "Name", r.name);
    d.SetStruct(section, "Macro", r.events.data(), sizeof r.events);
    d.SetInt(section, "BulletNum", -1);
}

bool FileExists(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

RecoilStore::RecoilStore(std::string path) : path_(std::move(path)) {}

RecoilStore RecoilStore::User() { return RecoilStore(paths::RecoilStorePath()); }

std::string RecoilStore::SectionName(int number) { return "BulletProfile" + std::to_string(number); }

void RecoilStore::GetBulletSetting(MacroList& list) const
{
    TraceLog("GetBulletSetting_in");
    list.Clear();
    TraceLog("GetBulletSetting_1");
    const ini::IniDocument doc = ini::IniFile::Load(path_);
    TraceLog("GetBulletSetting_2");
    const int total = store_index::Total(doc);
    TraceLogFormat("nTotal : %d", total);
    for (int i = 0; i < total; ++i) {
        MacroRecord record;
        record.number = store_index::NumberOf(doc, i);
        const std::string section = SectionName(record.number);
        record.name = doc.GetString(section, "Name", "");
        ReadEvents(doc, section, record.events);
        list.Append(std::move(record));
        TraceLogFormat("nTotal : %d, i = %d", total, i);
        TraceLog("end");
    }
    TraceLog("GetBulletSetting_end");
}

std::string RecoilStore::ReadPatternRecord(MacroList& list, int index) const
{
    MacroRecord& record = list.at(index);
    const ini::IniDocument doc = ini::IniFile::Load(path_);
    const std::string section = SectionName(record.number);
    record.name = doc.GetString(section, "Name", "");
    ReadEvents(doc, section, record.events);
    return record.name;
}

bool RecoilStore::SaveBulletSetting(const MacroList& base, MacroList& list) const
{
    return ini::IniFile::Update(path_, [&](ini::IniDocument& doc) {
        store_index::MergeChanges(doc, &base, list, SectionName, WriteListEntry);
    });
}

bool RecoilStore::SaveBulletSetting(const MacroList& list) const
{
    return ini::IniFile::Update(path_, [&](ini::IniDocument& doc) {
        MacroList all = list;
        store_index::MergeChanges(doc, nullptr, all, SectionName, WriteListEntry);
    });
}

bool RecoilStore::RegisterNewPattern(int number) const
{
    return ini::IniFile::Update(path_, [&](ini::IniDocument& doc) { store_index::Register(doc, number); });
}

bool RecoilStore::WritePatternRecord(int number, const PatternRecord& record) const
{
    return ini::IniFile::Update(path_, [&](ini::IniDocument& doc) {
        store_index::KeepListed(doc, number);
        WriteRecord(doc, number, record);
    });
}

bool RecoilStore::WriteBullets(int number, int bulletCount, const std::array<BulletStep, kMaxBullets>& steps) const
{
    const int count = ClampBulletCount(bulletCount);
    const MacroEventArray events = BuildPatternEvents(number, count, steps);
    return ini::IniFile::Update(path_, [&](ini::IniDocument& doc) {
        const std::string section = SectionName(number);
        doc.SetInt(section, "BulletNum", count);
        doc.SetStruct(section, "Macro", events.data(), sizeof events);
    });
}

bool RecoilStore::AddPattern(int number, const PatternRecord& record, int* numberAdded) const
{
    return store_index::AddEntry(
        path_, number, [&](ini::IniDocument& doc, int added) { WriteRecord(doc, added, record); }, numberAdded);
}

PatternRecord RecoilStore::LoadPatternRecord(int number) const
{
    const ini::IniDocument doc = ini::IniFile::Load(path_);
    const std::string section = SectionName(number);
    PatternRecord record;
    record.number = number;
    record.name = doc.GetString(section, "Name", "");
    int count = doc.GetInt(section, "BulletNum", 1);
    record.repeatCount = doc.GetInt(section, "ReaptTimes", 0);
    record.repeatType = doc.GetInt(section, "ReaptType", 0);
    ReadEvents(doc, section, record.events);
    if (count == -1) count = CountMovementEvents(record.events);
    record.bulletCount = ClampBulletCount(count);
    record.steps = ReadBulletSteps(record.events, record.bulletCount);
    return record;
}

int RecoilStore::PatternNumberAt(int index) const
{
    return store_index::NumberAt(path_, index);
}

std::string RecoilStore::PatternNameOf(int number, std::string_view baseName) const
{
    return store_index::NameOf(path_, SectionName(number), number, baseName);
}

bool RecoilStore::SeedPresets() const
{
    if (FileExists(path_)) return false;
    bool seeded = false;
    const bool written = ini::IniFile::Update(path_, [&](ini::IniDocument& doc) {
        if (doc.HasSection(kSetting)) return;  // another process seeded it meanwhile
        for (int n = 0; n < kPresetCount; ++n) {
            const PatternRecord preset = PresetRecord(n);
            const std::string section = SectionName(n);
            store_index::Register(doc, n);
            doc.SetString(section, "Name", preset.name);
            doc.SetInt(section, "BulletNum", 1);
            doc.SetStruct(section, "Macro", preset.events.data(), sizeof preset.events);
        }
        seeded = true;
    });
    return written && seeded;
}

void RecoilStore::CopyPatternToButton(ButtonAssignment& button) const
{
    if (button.function != fn::kRecoil || button.source == -1) return;
    CopyPatternToButton(ini::IniFile::Load(path_), button);
}

void RecoilStore::CopyPatternToButton(const ini::IniDocument& doc, ButtonAssignment& button) const
{
    if (button.function != fn::kRecoil || button.source == -1) return;
    const std::string section = SectionName(button.source);
    button.eventCount = 0;
    ReadEvents(doc, section, button.events);
    button.eventCount = static_cast<uint8_t>(CountEvents(button.events));
    button.repeatType = RepeatTypeFromStore(doc.GetInt(section, "ReaptType", button.repeatType));
    button.repeatCount = RepeatCountFromStore(doc.GetInt(section, "ReaptTimes", button.repeatCount));
}

DeleteResult RecoilStore::DeletePattern(MacroList& list, int index, const std::vector<int>& marks) const
{
    const MacroList before = list;
    const DeleteResult result = DeleteEntry(list, index, marks, kFirstDeletablePattern);
    if (result == DeleteResult::Deleted) SaveBulletSetting(before, list);
    return result;
}

}  // namespace quillet

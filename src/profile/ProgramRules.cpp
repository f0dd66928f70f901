#include "profile/ProgramRules.h"

#include "platform/os/ini/IniDocument.h"
#include "platform/os/ini/IniFile.h"
#include "platform/os/ini/IniValue.h"

#include <algorithm>
#include <cerrno>

namespace quillet {

namespace {

std::string BesideSettings(const std::string& settingsPath, const char* name)
{
    const std::size_t slash = settingsPath.find_last_of('/');
    return (slash == std::string::npos ? std::string() : settingsPath.substr(0, slash + 1)) + name;
}

std::string SectionName(int slot)
{
    return "Profile" + std::to_string(slot);
}

std::string KeyName(std::size_t index)
{
    return "Program" + std::to_string(index + 1);
}

bool ValidSlot(int slot)
{
    return slot >= 0 && slot < kProfileSlots;
}

// A read drops one pair of quotes around a value: a name in quotes of its own gets one more.
std::string Quoted(const std::string& name)
{
    return ini::UnquoteValue(name).size() == name.size() ? name : "\"" + name + "\"";
}

// The slot a section header names ("Profile2" in any letter case), or -1.
int SlotOfSection(std::string_view section)
{
    for (int slot = 0; slot < kProfileSlots; ++slot)
        if (ProgramRules::SameName(section, SectionName(slot)))
            return slot;
    return -1;
}

}  // namespace

bool ProgramRules::SameName(std::string_view a, std::string_view b)
{
    a = ini::TrimBlanks(a);
    b = ini::TrimBlanks(b);
    return a.size() == b.size() && ini::ToLowerAscii(a) == ini::ToLowerAscii(b);
}

std::string ProgramRules::CheckName(std::string_view name)
{
    name = ini::TrimBlanks(name);
    if (name.empty())
        return "the program name is empty";
    if (name.size() > kMaxNameBytes)
        return "the program name is longer than " + std::to_string(kMaxNameBytes) + " bytes";
    if (name.find('/') != std::string_view::npos)
        return "a program is named by its executable's name or its window class, without a folder ('/')";
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F)
            return "the program name contains a control character";
    return {};
}

ProgramRules ProgramRules::FromDocument(const ini::IniDocument& doc)
{
    ProgramRules rules;
    for (int slot = 0; slot < kProfileSlots; ++slot) {
        const std::string section = SectionName(slot);
        if (!doc.HasSection(section))
            continue;
        // Numbers with gaps (a line deleted by hand) still count: every key up to the cap is read.
        for (std::size_t i = 0; i < kMaxPerProfile; ++i) {
            const std::string name = doc.GetString(section, KeyName(i), "");
            if (!CheckName(name).empty() || rules.SlotOf(name) >= 0)
                continue;
            rules.programs_[static_cast<std::size_t>(slot)].push_back(std::string(ini::TrimBlanks(name)));
        }
    }
    return rules;
}

std::string ProgramRules::Serialize() const
{
    std::string text;
    for (int slot = 0; slot < kProfileSlots; ++slot) {
        const auto& names = programs_[static_cast<std::size_t>(slot)];
        if (names.empty())
            continue;
        text += "[" + SectionName(slot) + "]\n";
        for (std::size_t i = 0; i < names.size(); ++i)
            text += KeyName(i) + "=" + Quoted(names[i]) + "\n";
    }
    return text;
}

const std::vector<std::string>& ProgramRules::Programs(int slot) const
{
    static const std::vector<std::string> none;
    return ValidSlot(slot) ? programs_[static_cast<std::size_t>(slot)] : none;
}

int ProgramRules::SlotOf(std::string_view name) const
{
    name = ini::TrimBlanks(name);
    for (int slot = 0; slot < kProfileSlots; ++slot)
        for (const std::string& listed : programs_[static_cast<std::size_t>(slot)])
            if (SameName(listed, name))
                return slot;
    return -1;
}

int ProgramRules::Match(const FrontWindow& window, int slotCount) const
{
    for (const std::string* part : {&window.executable, &window.instance, &window.windowClass}) {
        if (part->empty())
            continue;
        const int slot = SlotOf(*part);
        if (slot >= 0 && slot < slotCount)
            return slot;
    }
    return -1;
}

ProgramRules::Change ProgramRules::Add(int slot, std::string_view name, int* other)
{
    if (!ValidSlot(slot))
        return Change::BadSlot;
    if (!CheckName(name).empty())
        return Change::BadName;
    name = ini::TrimBlanks(name);
    const int listed = SlotOf(name);
    if (listed == slot)
        return Change::Unchanged;
    if (listed >= 0) {
        if (other)
            *other = listed;
        return Change::OtherSlot;
    }
    auto& names = programs_[static_cast<std::size_t>(slot)];
    if (names.size() >= kMaxPerProfile)
        return Change::Full;
    names.emplace_back(name);
    return Change::Done;
}

ProgramRules::Change ProgramRules::Remove(int slot, std::string_view name)
{
    if (!ValidSlot(slot))
        return Change::BadSlot;
    name = ini::TrimBlanks(name);
    auto& names = programs_[static_cast<std::size_t>(slot)];
    const auto it = std::find_if(names.begin(), names.end(), [&](const std::string& n) { return SameName(n, name); });
    if (it == names.end())
        return Change::NotListed;
    names.erase(it);
    return Change::Done;
}

ProgramRules::Change ProgramRules::Replace(int slot, const std::vector<std::string>& names, int* other,
                                           std::string* badName)
{
    if (!ValidSlot(slot))
        return Change::BadSlot;
    ProgramRules trial = *this;
    trial.programs_[static_cast<std::size_t>(slot)].clear();
    return AdoptWithAdded(std::move(trial), slot, names, other, badName);
}

ProgramRules::Change ProgramRules::ApplyEdits(int slot, const std::vector<std::string>& added,
                                              const std::vector<std::string>& removed, int* other,
                                              std::string* badName)
{
    if (!ValidSlot(slot))
        return Change::BadSlot;
    ProgramRules trial = *this;
    for (const std::string& name : removed)
        trial.Remove(slot, name);  // already gone: nothing to do
    return AdoptWithAdded(std::move(trial), slot, added, other, badName);
}

ProgramRules::Change ProgramRules::AdoptWithAdded(ProgramRules trial, int slot, const std::vector<std::string>& added,
                                                  int* other, std::string* badName)
{
    for (const std::string& name : added) {
        const Change change = trial.Add(slot, name, other);
        if (change != Change::Done && change != Change::Unchanged) {
            if (badName)
                *badName = std::string(ini::TrimBlanks(name));
            return change;
        }
    }
    if (trial == *this)
        return Change::Unchanged;
    *this = std::move(trial);
    return Change::Done;
}

std::vector<std::string> ProgramRules::Dropped(std::string_view text)
{
    const ini::IniDocument doc = ini::IniDocument::Parse(text);
    const ProgramRules rules = FromDocument(doc);
    // Each name the rules carry accounts for one entry of the text, the first that names it.
    std::array<std::vector<bool>, kProfileSlots> used;
    for (int slot = 0; slot < kProfileSlots; ++slot)
        used[static_cast<std::size_t>(slot)].assign(rules.programs_[static_cast<std::size_t>(slot)].size(), false);
    std::vector<std::string> dropped;
    doc.ForEachLine([&](std::string_view section, std::string_view key, std::string_view value,
                        std::string_view written) {
        if (dropped.size() >= kMaxPerProfile)
            return;  // enough to show what happened
        const std::string_view line = ini::TrimBlanks(written);
        if (line.empty() || line.front() == ';')
            return;
        const int slot = SlotOfSection(section);
        bool kept = false;
        if (slot >= 0 && ini::ToLowerAscii(key).rfind("program", 0) == 0) {
            const std::string_view name = ini::UnquoteValue(value);
            const auto& names = rules.programs_[static_cast<std::size_t>(slot)];
            auto& taken = used[static_cast<std::size_t>(slot)];
            for (std::size_t i = 0; i < names.size() && !kept; ++i)
                if (!taken[i] && SameName(names[i], name))
                    kept = taken[i] = true;
        }
        if (!kept)
            dropped.push_back("[" + std::string(section) + "] " + std::string(line));
    });
    return dropped;
}

std::string ProgramRulesPath(const std::string& settingsPath)
{
    return BesideSettings(settingsPath, "Programs");
}

std::string ProgramInForcePath(const std::string& settingsPath)
{
    return BesideSettings(settingsPath, "ProgramInForce");
}

int ReadProgramInForce(const std::string& path)
{
    ini::IniDocument doc;
    if (ini::IniFile::Read(path, doc) != ini::ReadStatus::Ok)
        return -1;
    const int slot = doc.GetInt("Mouse", "Slot", -1);
    return slot >= 0 && slot < kProfileSlots ? slot : -1;
}

bool WriteProgramInForce(const std::string& path, int slot)
{
    return ini::IniFile::Update(path, [&](ini::IniDocument& doc) {
        doc = ini::IniDocument();
        doc.SetInt("Mouse", "Slot", slot);
    });
}

bool LoadProgramRules(const std::string& path, ProgramRules& rules)
{
    ini::IniDocument doc;
    const ini::ReadStatus status = ini::IniFile::Read(path, doc);
    rules = status == ini::ReadStatus::Failed ? ProgramRules() : ProgramRules::FromDocument(doc);
    return status != ini::ReadStatus::Failed;
}

bool UpdateProgramRules(const std::string& path, const std::function<bool(ProgramRules&)>& edit,
                        std::vector<std::string>* dropped)
{
    return ini::IniFile::Update(path, [&](ini::IniDocument& doc) {
        ProgramRules rules = ProgramRules::FromDocument(doc);
        if (!edit(rules))
            return;
        if (dropped)
            *dropped = ProgramRules::Dropped(doc.Serialize());
        doc = ini::IniDocument::Parse(rules.Serialize());
    });
}

}  // namespace quillet

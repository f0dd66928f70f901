#include "macro/MacroFile.h"

#include "macro/MacroNames.h"
#include "platform/os/ini/IniFile.h"

namespace quillet {

bool ExportEntryFile(const MacroRecord& record, const std::string& path, std::string_view section,
                     const std::function<void(ini::IniDocument&)>& more)
{
    return ini::IniFile::Update(path, [&](ini::IniDocument& doc) {
        doc.SetString(section, "Name", record.name);
        doc.SetStruct(section, "Macro", record.events.data(), sizeof record.events);
        more(doc);
    });
}

ImportResult ImportEntryFile(MacroList& list, const std::string& path, std::string_view section,
                             const std::function<void(const ini::IniDocument&, MacroRecord&)>& more)
{
    ImportResult result;
    if (list.full()) return result;
    const ini::IniDocument doc = ini::IniFile::Load(path);
    result.sectionFound = doc.HasSection(section);

    MacroRecord record;
    record.number = NextFreeNumber(list);
    // The file's name is taken as it stands, also when it is absent (empty).
    record.name = UniqueImportName(list, doc.GetString(section, "Name", ""));
    doc.GetStruct(section, "Macro", record.events.data(), sizeof record.events);
    more(doc, record);

    result.index = list.size();
    list.Append(std::move(record));
    return result;
}

bool ExportMacroFile(const MacroRecord& record, const std::string& path)
{
    return ExportEntryFile(record, path, kMacroFileSection, [&](ini::IniDocument& doc) {
        doc.SetInt(kMacroFileSection, "ReaptTimes", record.repeatCount);
        doc.SetInt(kMacroFileSection, "ReaptType", record.repeatType);
    });
}

ImportResult ImportMacroFile(MacroList& list, const std::string& path)
{
    return ImportEntryFile(list, path, kMacroFileSection, [](const ini::IniDocument& doc, MacroRecord& record) {
        record.repeatCount = static_cast<uint8_t>(doc.GetInt(kMacroFileSection, "ReaptTimes", 0));
        record.repeatType = static_cast<uint8_t>(doc.GetInt(kMacroFileSection, "ReaptType", 0));
    });
}

}  // namespace quillet

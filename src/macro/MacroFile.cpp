#include "macro/MacroFile.h"

#include "macro/MacroNames.h"
#include "platform/ini/IniFile.h"

namespace quillet {

bool ExportMacroFile(const MacroRecord& record, const std::string& path)
{
    return ini::IniFile::Update(path, [&](ini::IniDocument& doc) {
        doc.SetString(kMacroFileSection, "Name", record.name);
        doc.SetStruct(kMacroFileSection, "Macro", record.events.data(), sizeof record.events);
        doc.SetInt(kMacroFileSection, "ReaptTimes", record.repeatCount);
        doc.SetInt(kMacroFileSection, "ReaptType", record.repeatType);
    });
}

ImportResult ImportMacroFile(MacroList& list, const std::string& path)
{
    ImportResult result;
    if (list.full()) return result;
    const ini::IniDocument doc = ini::IniFile::Load(path);
    result.sectionFound = doc.HasSection(kMacroFileSection);

    MacroRecord record;
    record.number = NextFreeNumber(list);
    // The file's name is taken as it stands, also when it is absent (empty).
    record.name = doc.GetString(kMacroFileSection, "Name", "");
    doc.GetStruct(kMacroFileSection, "Macro", record.events.data(), sizeof record.events);
    record.repeatCount = static_cast<uint8_t>(doc.GetInt(kMacroFileSection, "ReaptTimes", 0));
    record.repeatType = static_cast<uint8_t>(doc.GetInt(kMacroFileSection, "ReaptType", 0));
    record.name = UniqueImportName(list, std::move(record.name));

    result.index = list.size();
    list.Append(std::move(record));
    return result;
}

}  // namespace quillet

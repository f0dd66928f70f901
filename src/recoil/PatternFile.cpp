#include "recoil/PatternFile.h"

#include "macro/MacroNames.h"
#include "platform/ini/IniFile.h"

namespace quillet {

bool ExportPatternFile(const MacroRecord& entry, const std::string& path)
{
    return ini::IniFile::Update(path, [&](ini::IniDocument& doc) {
        doc.SetString(kPatternFileSection, "Name", entry.name);
        doc.SetStruct(kPatternFileSection, "Macro", entry.events.data(), sizeof entry.events);
        doc.SetInt(kPatternFileSection, "BulletNum", -1);
    });
}

ImportResult ImportPatternFile(MacroList& list, const std::string& path)
{
    ImportResult result;
    if (list.full()) return result;
    const ini::IniDocument doc = ini::IniFile::Load(path);
    result.sectionFound = doc.HasSection(kPatternFileSection);

    MacroRecord record;
    record.number = NextFreeNumber(list);
    record.name = UniqueImportName(list, doc.GetString(kPatternFileSection, "Name", ""));
    doc.GetStruct(kPatternFileSection, "Macro", record.events.data(), sizeof record.events);

    result.index = list.size();
    list.Append(std::move(record));
    return result;
}

}  // namespace quillet

#include "recoil/PatternFile.h"

#include "platform/os/ini/IniDocument.h"

namespace quillet {

bool ExportPatternFile(const MacroRecord& entry, const std::string& path)
{
    // The bullet count is counted from the events again on import.
    return ExportEntryFile(entry, path, kPatternFileSection,
                           [](ini::IniDocument& doc) { doc.SetInt(kPatternFileSection, "BulletNum", -1); });
}

ImportResult ImportPatternFile(MacroList& list, const std::string& path)
{
    return ImportEntryFile(list, path, kPatternFileSection, [](const ini::IniDocument&, MacroRecord&) {});
}

}  // namespace quillet

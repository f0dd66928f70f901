#include "agent/TrayTexts.h"

#include "skin/values/SkinFile.h"
#include "skin/values/SkinPath.h"

#include <sys/stat.h>

namespace quillet::agent {

std::pair<std::string, std::string> TrayMenuTexts(const std::string& programFolder, int language)
{
    const std::string file =
        skin::ResolveCaseInsensitive(programFolder, language == 1 ? "Lan/skin_En.ini" : "Lan/skin_Cs.ini");
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return {"Open Norvale Quillet", "Hide this icon"};
    return {skin::ReadSkinValue(file, "TRAY_STRING", "1"), skin::ReadSkinValue(file, "TRAY_STRING", "2")};
}

}  // namespace quillet::agent

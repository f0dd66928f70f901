#include "platform/os/locale/DesktopLanguage.h"

#include <cstdlib>
#include <string>

namespace quillet::language {

namespace {

std::string_view Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

}  // namespace

int LanguageIdForLocale(std::string_view locale)
{
    // "cs", "cs_CZ", "cs_CZ.UTF-8", "cs@euro": the language part is what counts.
    const std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
    return language == "cs" ? kCzech : kEnglish;
}

int DesktopLanguageId()
{
    std::string_view locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = Env(name);
        if (!locale.empty())
            break;
    }
    const std::string_view languages = Env("LANGUAGE");
    if (!languages.empty() && locale != "C" && locale != "POSIX" && !locale.empty())
        return LanguageIdForLocale(languages.substr(0, languages.find(':')));
    return LanguageIdForLocale(locale);
}

}  // namespace quillet::language

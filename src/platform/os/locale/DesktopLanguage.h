#pragma once
// Which of the two languages a new settings file starts with: the desktop's own when it is Czech,
// English for everyone else.

#include <string_view>

namespace quillet::language {

inline constexpr int kCzech = 0;
inline constexpr int kEnglish = 1;

// The language number ("lan_id") for a locale or language name such as "cs_CZ.UTF-8" or "de".
int LanguageIdForLocale(std::string_view locale);

// The same for the session's messages locale, looked up as gettext does: LANGUAGE (its first
// entry, unless the locale is "C"), then LC_ALL, LC_MESSAGES and LANG.
int DesktopLanguageId();

}  // namespace quillet::language

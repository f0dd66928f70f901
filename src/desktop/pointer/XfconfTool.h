#pragma once
// xfconf's properties through xfconf-query, named "<channel>/<property path>"
// ("pointers/Mouse/Acceleration").

#include <string>

namespace quillet::platform {

// The value, "" when the property is not set. An array comes as its items joined by ",".
bool GetXfconf(const std::string& key, std::string& value, std::string& error);
// `type` names xfconf's type for every item ("int", "double"); "" removes the property.
bool SetXfconf(const std::string& key, const std::string& type, const std::string& value, std::string& error);

}  // namespace quillet::platform

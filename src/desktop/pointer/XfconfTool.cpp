#include "desktop/pointer/XfconfTool.h"

#include "desktop/pointer/DesktopTool.h"

#include <sstream>
#include <vector>

namespace quillet::platform {

namespace {

struct Property {
    std::string channel;
    std::string path;
};

Property Split(const std::string& key)
{
    const auto slash = key.find('/');
    if (slash == std::string::npos)
        return {key, "/"};
    return {key.substr(0, slash), key.substr(slash)};
}

}  // namespace

bool GetXfconf(const std::string& key, std::string& value, std::string& error)
{
    const Property p = Split(key);
    std::string output;
    std::string said;
    if (!RunDesktopTool("xfconf-query", {"-c", p.channel, "-p", p.path}, &output, said)) {
        if (said.find("does not exist") == std::string::npos) {
            error = said;
            return false;
        }
        value.clear();
        return true;
    }
    if (output.rfind("Value is an array", 0) != 0) {
        value = output;
        return true;
    }
    std::istringstream lines(output.substr(output.find('\n') == std::string::npos ? output.size() : output.find('\n')));
    std::string line;
    value.clear();
    while (std::getline(lines, line))
        if (!line.empty())
            value += (value.empty() ? "" : ",") + line;
    return true;
}

bool SetXfconf(const std::string& key, const std::string& type, const std::string& value, std::string& error)
{
    const Property p = Split(key);
    if (value.empty())
        return RunDesktopTool("xfconf-query", {"-c", p.channel, "-p", p.path, "-r"}, nullptr, error);
    std::vector<std::string> call{"-c", p.channel, "-p", p.path, "-n"};
    if (value.find(',') != std::string::npos)
        call.push_back("-a");
    std::istringstream items(value);
    std::string item;
    while (std::getline(items, item, ','))
        call.insert(call.end(), {"-t", type, "-s", item});
    return RunDesktopTool("xfconf-query", call, nullptr, error);
}

}  // namespace quillet::platform

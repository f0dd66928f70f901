#include "cli/CliArgs.h"

#include <charconv>
#include <iostream>

namespace quillet::cli {

CliArgs::CliArgs(const std::vector<std::string>& args, std::set<std::string> valueOptions,
                 std::set<std::string> flags)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            help_ = true;
        } else if (a.size() > 2 && a.rfind("--", 0) == 0) {
            const std::size_t equals = a.find('=');
            const std::string name = a.substr(0, equals);
            if (valueOptions.count(name)) {
                if (equals != std::string::npos) {
                    values_[name] = a.substr(equals + 1);
                } else if (i + 1 < args.size()) {
                    values_[name] = args[++i];
                } else {
                    error_ = "option " + name + " needs a value";
                    return;
                }
            } else if (flags.count(name)) {
                if (equals != std::string::npos) {
                    error_ = "option " + name + " takes no value";
                    return;
                }
                flags_.insert(name);
            } else {
                error_ = "unknown option " + name;
                return;
            }
        } else {
            positional_.push_back(a);
        }
    }
}

std::optional<std::string> CliArgs::value(const std::string& name) const
{
    auto it = values_.find(name);
    if (it == values_.end())
        return std::nullopt;
    return it->second;
}

std::optional<int> CliArgs::ParseInt(const std::string& text)
{
    int v = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, v);
    if (text.empty() || ec != std::errc() || p != end)
        return std::nullopt;
    return v;
}

int Fail(const std::string& message)
{
    std::cerr << "quilletctl: " << message << '\n';
    return 1;
}

int UsageError(const std::string& message)
{
    Fail(message);
    return kUsageStatus;
}

}  // namespace quillet::cli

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
            if (valueOptions.count(a)) {
                if (i + 1 >= args.size()) {
                    error_ = "option " + a + " needs a value";
                    return;
                }
                values_[a] = args[++i];
            } else if (flags.count(a)) {
                flags_.insert(a);
            } else {
                error_ = "unknown option " + a;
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

}  // namespace quillet::cli

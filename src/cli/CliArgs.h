#pragma once
// Small option parser shared by the commands: "--name value" (or "--name=value") options,
// "--flag" switches and positional words, with clear messages for what it cannot use.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quillet::cli {

class CliArgs {
public:
    // valueOptions take a value ("--file PATH"); flags take none ("--json").
    CliArgs(const std::vector<std::string>& args, std::set<std::string> valueOptions,
            std::set<std::string> flags);

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    bool wantsHelp() const { return help_; }

    bool flag(const std::string& name) const { return flags_.count(name) != 0; }
    std::optional<std::string> value(const std::string& name) const;
    const std::vector<std::string>& positional() const { return positional_; }

    // Parses a whole decimal int; nullopt (with a message for the user) otherwise.
    static std::optional<int> ParseInt(const std::string& text);

private:
    std::map<std::string, std::string> values_;
    std::set<std::string> flags_;
    std::vector<std::string> positional_;
    std::string error_;
    bool help_ = false;
};

// Exit status of a command line that cannot be used; quilletctl adds the command's usage.
inline constexpr int kUsageStatus = 2;

// Prints "quilletctl: message" to stderr and returns 1.
int Fail(const std::string& message);
// Prints "quilletctl: message" to stderr and returns kUsageStatus.
int UsageError(const std::string& message);

}  // namespace quillet::cli

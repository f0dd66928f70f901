#pragma once

#include <iosfwd>
#include <optional>
#include <string_view>

namespace quillet::version {

// What a program says about itself for --help. The name shown is the one it was started by (an
// installed launcher has its own); `name` stands in when that is unknown.
struct ProgramInfo {
    std::string_view name;
    std::string_view description;
};

// Handles the only options a windowed program takes: --help (what it is, on `out`) and
// --version ("<program> <version>"). Any other argument is a usage error (usage on `err`,
// status 2). Returns the exit status when the program should end, nothing when it should run.
std::optional<int> HandleStandardOptions(const ProgramInfo& program, int argc, const char* const* argv,
                                         std::ostream& out, std::ostream& err);

// The same on the standard streams.
std::optional<int> HandleStandardOptions(const ProgramInfo& program, int argc, const char* const* argv);

}  // namespace quillet::version

#include "platform/os/version/StandardOptions.h"

#include "platform/os/version/Version.h"

#include <iostream>
#include <string_view>

namespace quillet::version {

namespace {

// The name the user typed: an installed launcher is a link with its own name.
std::string_view ShownName(const ProgramInfo& program, int argc, const char* const* argv)
{
    if (argc < 1 || !argv[0] || !*argv[0])
        return program.name;
    std::string_view path = argv[0];
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

void PrintUsage(std::string_view name, std::ostream& stream)
{
    stream << "usage: " << name << " [--help | --version]\n";
}

// A write that did not reach its reader (a closed pipe, a full disk) is a failure, not a success.
int Finish(std::string_view name, std::ostream& out, std::ostream& err)
{
    out.flush();
    if (out)
        return 0;
    err << name << ": cannot write to standard output\n";
    return 1;
}

}  // namespace

std::optional<int> HandleStandardOptions(const ProgramInfo& program, int argc, const char* const* argv,
                                         std::ostream& out, std::ostream& err)
{
    if (argc <= 1)
        return std::nullopt;
    const std::string_view name = ShownName(program, argc, argv);
    const std::string_view arg = argv[1];
    if (argc == 2 && (arg == "--help" || arg == "-h")) {
        PrintUsage(name, out);
        out << '\n' << program.description << '\n'
            << "\noptions:\n"
               "  --help      show this text and end\n"
               "  --version   show the version and end\n";
        return Finish(name, out, err);
    }
    if (argc == 2 && arg == "--version") {
        out << name << ' ' << kVersion << '\n';
        return Finish(name, out, err);
    }
    if (arg == "--help" || arg == "-h" || arg == "--version")
        err << name << ": '" << arg << "' takes no arguments\n";
    else if (arg.starts_with('-'))
        err << name << ": unknown option '" << arg << "'\n";
    else
        err << name << ": unexpected argument '" << arg << "'\n";
    PrintUsage(name, err);
    return 2;
}

std::optional<int> HandleStandardOptions(const ProgramInfo& program, int argc, const char* const* argv)
{
    return HandleStandardOptions(program, argc, argv, std::cout, std::cerr);
}

}  // namespace quillet::version

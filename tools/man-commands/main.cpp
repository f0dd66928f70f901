// man-commands: fills the COMMANDS section of quilletctl's manual page from the command table,
// so the page and `quilletctl COMMAND --help` never tell different stories.
//   man-commands TEMPLATE.scd > quilletctl.1.scd
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "cli/Command.h"

namespace {

// scdoc reads * and _ as emphasis, \ as an escape, and ` and - at a line start as the start of
// a literal block or a list.
std::string Escape(const std::string& text)
{
    std::string out = text.rfind('-', 0) == 0 ? "\\" : "";
    for (char c : text) {
        if (c == '*' || c == '_' || c == '\\' || c == '`')
            out += '\\';
        out += c;
    }
    return out;
}

std::string CommandsSection()
{
    std::ostringstream out;
    for (const auto& command : quillet::cli::AllCommands()) {
        out << "*quilletctl " << Escape(command.usage) << "*\n";
        // Lines that line up columns keep their layout in a literal block.
        std::istringstream help(command.help);
        std::string line;
        bool literal = false;
        while (std::getline(help, line)) {
            const bool aligned = line.rfind("  ", 0) == 0;
            if (aligned != literal) {
                out << "\t```\n";
                literal = aligned;
            }
            out << '\t' << (literal ? line.substr(2) : Escape(line)) << '\n';
        }
        if (literal)
            out << "\t```\n";
        out << '\n';
    }
    return out.str();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: man-commands TEMPLATE.scd\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "man-commands: cannot read " << argv[1] << '\n';
        return 1;
    }
    std::string line;
    while (std::getline(in, line))
        std::cout << (line == "@COMMANDS@" ? CommandsSection() : line + '\n');
    return std::cout.good() ? 0 : 1;
}

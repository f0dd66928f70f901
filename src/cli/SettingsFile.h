#pragma once
// The settings file a command works on: --file PATH, or the user's own.

#include <optional>
#include <string>

#include "cli/CliArgs.h"
#include "profile/StoreImage.h"

namespace quillet::cli {

struct SettingsFile {
    std::string path;
    StoreImage image;
};

enum class Access { Read, Write };

// Loads the settings file named by --file (which must exist and be readable) or the user's own.
// For writing, the user's store folder is made when missing (as the agent makes it), and a
// missing file is created with the defaults. On failure prints why and returns nullopt.
std::optional<SettingsFile> OpenSettingsFile(const CliArgs& args, Access access = Access::Read);

// Prints "cannot write WHAT PATH: reason" (the reason from errno, as the failed write left it)
// and returns 1.
int WriteFailed(const std::string& what, const std::string& path);

// Parses a profile slot argument 0..count-1; prints why and returns nullopt when it is none.
std::optional<int> ParseSlot(const std::string& text, const StoreImage& image);

// Prints why a file cannot be read ("cannot read FILE: reason") and returns false.
bool CheckReadable(const std::string& path, const char* what);

}  // namespace quillet::cli

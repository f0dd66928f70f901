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

// Loads the settings file named by --file (which must exist and be readable) or the user's own
// (which LoadStore creates when its folder exists). On failure prints why and returns nullopt.
std::optional<SettingsFile> OpenSettingsFile(const CliArgs& args);

// Parses a profile slot argument 0..count-1; prints why and returns nullopt when it is none.
std::optional<int> ParseSlot(const std::string& text, const StoreImage& image);

// Prints why a file cannot be read ("cannot read FILE: reason") and returns false.
bool CheckReadable(const std::string& path, const char* what);

// ": " and the reason of the file operation that just failed ("Permission denied").
std::string Reason();

}  // namespace quillet::cli

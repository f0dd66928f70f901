#include <sys/stat.h>

#include <cerrno>
#include <iostream>

#include "cli/CliArgs.h"
#include "cli/Commands.h"
#include "cli/SettingsFile.h"
#include "profile/ProfileExchange.h"

namespace quillet::cli {

namespace {

int RunExport(const std::vector<std::string>& argv)
{
    CliArgs args(argv, {"--file"}, {"--force"});
    if (!args.ok()) return UsageError(args.error());
    if (args.positional().size() != 2) return UsageError("export needs PROFILE FILE");
    auto file = OpenSettingsFile(args);
    if (!file) return 1;
    auto slot = ParseSlot(args.positional()[0], file->image);
    if (!slot) return 1;
    const std::string& out = args.positional()[1];
    struct stat st {};
    if (::stat(out.c_str(), &st) == 0 && !args.flag("--force"))
        return Fail(out + " already exists; add --force to replace it");
    if (!ExportProfile(out, file->image.profiles[*slot]))
        return WriteFailed("profile file", out);
    return 0;
}

int RunImport(const std::vector<std::string>& argv)
{
    CliArgs args(argv, {"--file"}, {});
    if (!args.ok()) return UsageError(args.error());
    if (args.positional().size() != 2) return UsageError("import needs FILE PROFILE");
    const std::string& in = args.positional()[0];
    if (!CheckReadable(in, "profile file")) return 1;
    auto file = OpenSettingsFile(args, Access::Write);
    if (!file) return 1;
    auto slot = ParseSlot(args.positional()[1], file->image);
    if (!slot) return 1;
    if (const fileio::FileResult r = ImportProfile(file->path, file->image, *slot, in); !r) {
        errno = r.error;
        if (r.failedPath == in) return Fail("cannot read profile file " + in + ": " + r.reason());
        return WriteFailed("settings file", file->path);
    }
    std::cout << "Imported " << in << " into profile " << *slot << " as \"" << file->image.profiles[*slot].name
              << "\"\n";
    return 0;
}

}  // namespace

const Command kExportCommand = {
    "export", "export PROFILE FILE [--file PATH] [--force]",
    "Writes profile slot PROFILE of the settings file (yours, or PATH) to FILE as a profile\n"
    "exchange file: one section \"ProfileSetting\" with the profile's keys, button assignments\n"
    "with their macro and recoil events included. An existing FILE is replaced only with --force.",
    RunExport};

const Command kImportCommand = {
    "import", "import FILE PROFILE [--file PATH]",
    "Reads the profile exchange file FILE into profile slot PROFILE of the settings file (yours,\n"
    "or PATH) and writes it there. The profile is named after FILE without \".ini\"; when another\n"
    "slot already has that name, \"(1)\", \"(2)\", ... is added. Send it to the mouse with\n"
    "`quilletctl apply`.",
    RunImport};

}  // namespace quillet::cli

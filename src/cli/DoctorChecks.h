#pragma once
// The first-run self-check behind `quilletctl doctor`: everything that must hold for the mouse
// to be reachable and the agent to work, each with what to do when it does not.

#include <string>
#include <vector>

namespace quillet::cli {

struct DoctorCheck {
    enum class Result { Ok, Problem, Info };
    std::string name;    // stable key for scripts: "mouse", "udev-rule", ...
    Result result = Result::Ok;
    std::string detail;  // what was found
    std::string fix;     // what to do (problems only)
};

// Where the checks look at the machine: the kernel's hidraw nodes and the udev folders.
struct DoctorPlaces {
    std::string sysfsRoot = "/sys";
    std::string devRoot = "/dev";
    // The folders udev reads rules from, in its order of precedence.
    std::vector<std::string> ruleFolders = {"/etc/udev/rules.d", "/run/udev/rules.d", "/usr/lib/udev/rules.d",
                                            "/lib/udev/rules.d"};
    // Where a /usr/local install puts the rule, which udev does not read.
    std::string unreadRuleFolder = "/usr/local/lib/udev/rules.d";
    // Present while a udev daemon runs.
    std::string udevControl = "/run/udev/control";

    // The same places below `root` (a copy of a machine's tree); the machine's own for "" or "/".
    static DoctorPlaces Under(const std::string& root);
};

// Runs every check; reads only, never creates or writes a file.
std::vector<DoctorCheck> RunDoctorChecks(const DoctorPlaces& places = {});

const char* ResultName(DoctorCheck::Result result);

}  // namespace quillet::cli

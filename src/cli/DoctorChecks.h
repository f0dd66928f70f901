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

// Runs every check; reads only, never creates or writes a file.
std::vector<DoctorCheck> RunDoctorChecks();

const char* ResultName(DoctorCheck::Result result);

}  // namespace quillet::cli

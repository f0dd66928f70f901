// quilletctl doctor: says what keeps the mouse or the agent from working, and how to fix it.
#include "cli/CliArgs.h"
#include "cli/Commands.h"
#include "cli/DoctorChecks.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdlib>
#include <iostream>

namespace quillet::cli {

namespace {

int RunDoctor(const std::vector<std::string>& args)
{
    CliArgs parsed(args, {}, {"--json"});
    if (!parsed.ok())
        return UsageError(parsed.error());
    if (!parsed.positional().empty())
        return UsageError("unexpected argument '" + parsed.positional().front() + "'");
    // QUILLET_SYSTEM_ROOT: a copy of a machine's tree to judge instead of this machine's own.
    const char* root = std::getenv("QUILLET_SYSTEM_ROOT");
    const std::vector<DoctorCheck> checks = RunDoctorChecks(DoctorPlaces::Under(root ? root : ""));
    bool allWell = true;
    for (const DoctorCheck& c : checks)
        allWell = allWell && c.result != DoctorCheck::Result::Problem;

    if (parsed.flag("--json")) {
        QJsonArray list;
        for (const DoctorCheck& c : checks) {
            QJsonObject o{{"name", QString::fromStdString(c.name)},
                          {"result", QString::fromLatin1(ResultName(c.result))},
                          {"detail", QString::fromStdString(c.detail)}};
            if (!c.fix.empty())
                o.insert("fix", QString::fromStdString(c.fix));
            list.append(o);
        }
        const QJsonObject root{{"ok", allWell}, {"checks", list}};
        std::cout << QJsonDocument(root).toJson(QJsonDocument::Indented).toStdString();
    } else {
        for (const DoctorCheck& c : checks) {
            std::cout << ResultName(c.result) << std::string(9 - std::string(ResultName(c.result)).size(), ' ')
                      << c.name << ": " << c.detail;
            if (!c.fix.empty())
                std::cout << ". Fix: " << c.fix;
            std::cout << '\n';
        }
        std::cout << (allWell ? "All is well.\n" : "Fix the problems above, then run 'quilletctl doctor' again.\n");
    }
    std::cout.flush();
    if (!std::cout)
        return Fail("cannot write the report");
    return allWell ? 0 : 1;
}

}  // namespace

const Command kDoctorCommand{
    "doctor", "doctor [--json]",
    "Checks what the mouse and the agent need and prints one line per check, with the fix for each\n"
    "problem: a mouse of ours on a hidraw node that this user may read and write, the udev rule,\n"
    "the session bus, the running agent, a tray host for its icon, the settings file, and which\n"
    "desktop takes the pointer settings. Reads only; changes nothing.\n"
    "--json prints {\"ok\": BOOL, \"checks\": [{\"name\", \"result\" (ok, problem or info), \"detail\", \"fix\"}]}.\n"
    "Exit status 0 when all is well, 1 when there is a problem.",
    RunDoctor};

}  // namespace quillet::cli

// Applies or gives back pointer values through one desktop's backend, as the agent does, and
// prints what the record then says: "<desktop that took them> <outcome>: <detail>".
//   pointer_probe apply DESKTOP RECORD DOUBLE_CLICK POINTER_SPEED ENHANCE WHEEL PAGE
//   pointer_probe restore DESKTOP RECORD
#include "desktop/pointer/DesktopPointer.h"
#include "desktop/pointer/PointerBackendChoice.h"
#include "platform/os/ini/IniFile.h"

#include <QCoreApplication>

#include <iostream>
#include <string>

using namespace quillet::platform;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const std::string verb = argc > 3 ? argv[1] : "";
    if (!((verb == "apply" && argc == 9) || (verb == "restore" && argc == 4))) {
        std::cerr << "usage: pointer_probe apply DESKTOP RECORD DOUBLE_CLICK POINTER_SPEED ENHANCE WHEEL PAGE\n"
                     "       pointer_probe restore DESKTOP RECORD\n";
        return 2;
    }
    const auto backend = MakePointerBackend(argv[2]);
    const std::string record = argv[3];
    std::string desktop = "-";
    if (verb == "apply")
        desktop = ApplyPointerValues(backend.get(),
                                     DerivePointerValues(std::stoi(argv[4]), std::stoi(argv[5]), std::stoi(argv[6]),
                                                         std::stoi(argv[7]), std::stoi(argv[8])),
                                     record, MouseArrival::JustPlugged);
    else
        RestoreDesktopPointer(backend.get(), record);
    // Read as a file, as status and doctor show it.
    std::cout << desktop << " " << quillet::ini::GetProfileString(record, "Mouse", "Outcome", "") << ": "
              << quillet::ini::GetProfileString(record, "Mouse", "Error", "") << "\n";
    return 0;
}

#include "configurator/ConfigApp.h"
#include "platform/os/version/StandardOptions.h"

int main(int argc, char** argv)
{
    if (auto status = quillet::version::HandleStandardOptions(quillet::configurator::ConfigApp::kProgram, argc, argv))
        return *status;
    return quillet::configurator::ConfigApp().Run(argc, argv);
}

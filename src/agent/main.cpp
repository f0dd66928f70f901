#include "agent/CHidApp.h"
#include "platform/os/version/StandardOptions.h"

int main(int argc, char** argv)
{
    if (auto status = quillet::version::HandleStandardOptions(quillet::agent::CHidApp::kProgram, argc, argv))
        return *status;
    return quillet::agent::CHidApp().Run(argc, argv);
}

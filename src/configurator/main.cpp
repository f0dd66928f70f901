#include "configurator/ConfigApp.h"

int main(int argc, char** argv)
{
    return quillet::configurator::ConfigApp().Run(argc, argv);
}

#include "agent/CHidApp.h"

int main(int argc, char** argv)
{
    return quillet::agent::CHidApp().Run(argc, argv);
}

#include "cli/CliMain.h"

int main(int argc, char** argv)
{
    return quillet::cli::CliMain(argc, argv);
}

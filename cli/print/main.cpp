// The print program: cinaro-cli's commands with the print commands registered.
#include "cli/cli_main.h"
#include "cli/print/print_commands.h"

int main(int argc, char** argv) {
    RegisterPrintCommands();
    return CliMain(argc, argv);
}

/*
 * Sets LC_CTYPE from the environment, installs a TerminalPort around RunCli with the program's
 * arguments and the standard streams, flushes standard output, removes the port and returns
 * RunCli's status.
 */
#include "cli/cli_main.h"

#include <clocale>
#include <iostream>

#include "cli/cli.h"
#include "cli/terminal_port.h"

int CliMain(int argc, char** argv) {
    // The locale decides the list's output encoding.
    std::setlocale(LC_CTYPE, "");
    TerminalPort port(CurrentUiPort(), ProgressToTerminal());
    SetUiPort(&port);
    std::vector<std::string> args(argv + 1, argv + argc);
    int status = RunCli(args, std::cout, std::cerr);
    std::cout.flush();
    SetUiPort(nullptr);
    return status;
}

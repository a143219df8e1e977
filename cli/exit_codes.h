#pragma once
// Exit statuses of cinaro-cli.
enum CliExit : int {
    kExitOk = 0,
    kExitFailed = 1,         // the command could not do its work
    kExitUsage = 2,          // wrong command line
    kExitLookupFailed = 3,   // import done, but the online database was unreachable for titles
    kExitInterrupted = 130,  // stopped with Ctrl+C (as a shell reports a process ended by SIGINT)
};

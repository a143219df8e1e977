#pragma once
// The body of the command-line programs' main (cinaro-cli and the print program): the
// locale, the console port and the command of the arguments; gives the exit status.
int CliMain(int argc, char** argv);

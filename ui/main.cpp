// The program binary: one application object, started from the program folder.
#include "ui/cinaro_app.h"
#include "ui/program_switches.h"

int main(int argc, char** argv) {
    if (int code = RunProgramSwitches(argc, argv); code >= 0) return code;
    CCinaroApp app(argc, argv);
    return app.Run();
}

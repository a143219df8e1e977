// The program binary: one application object, started from the program folder.
#include "ui/cinaro_app.h"

int main(int argc, char** argv) {
    CCinaroApp app(argc, argv);
    return app.Run();
}

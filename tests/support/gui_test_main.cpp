// Test main for widget tests: offscreen platform, the program's fonts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>

#include "tests/support/qt_fonts.h"

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    InstallTestFonts();
    return RUN_ALL_TESTS();
}

#include "ui/cinaro_app.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QTranslator>

#include <cstdio>

#include "app/control_tables.h"
#include "app/folder_session.h"
#include "app/startup.h"
#include "controls/bitmaps.h"
#include "controls/fonts.h"
#include "controls/palette.h"
#include "framework/command_icons.h"
#include "framework/qt_ui_port.h"
#include "catalogue/category_lists.h"
#include "ui/main_frame.h"
#include "ui/program_classes.h"
#include "ui/program_switches.h"
#include "framework/view_registry.h"

CCinaroApp::CCinaroApp(int& argc, char** argv) : argc_(argc), argv_(argv) {
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine_ += ' ';
        commandLine_ += argv[i];
    }
}

CCinaroApp::~CCinaroApp() = default;

bool CCinaroApp::InitInstance() {
    // The window-free steps come first, so the version switch works without a display.
    StartupCore core = RunStartupCore(commandLine_);
    if (core.ended) return false;
    colorScheme_ = core.colorScheme;

    // A QApplication made by a host (the widget tests) is used as it is.
    if (!QCoreApplication::instance()) {
        // Without a display Qt would abort with a page of plugin advice.
        if (!DisplayReachable(argc_, argv_)) {
            std::fprintf(stderr, "%s\n", NoDisplayLine().c_str());
            exitCode_ = 1;
            return false;
        }
        qt_ = std::make_unique<QApplication>(argc_, argv_);
    }
    QCoreApplication::setOrganizationName(QStringLiteral("Kranholt"));
    QCoreApplication::setApplicationName(QStringLiteral("Cinaro"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    // Qt's own dialogs (file, print) speak German like the rest of the program.
    translator_ = std::make_unique<QTranslator>();
    if (translator_->load(QStringLiteral("qtbase_de"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator_.get());

    InstallProgramFonts();
    ApplyColorScheme(colorScheme_);
    // Every message of the core goes through the program's message box.
    port_ = std::make_unique<QtUiPort>();
    port_->Install();
    // After the port: settling an interrupted restore may have something to say.
    EnterProgramFolder();

    return CreateMainWindow();
}

bool CCinaroApp::CreateMainWindow() {
    RegisterProgramClasses();
    frame_ = std::make_unique<CMainFrame>();
    port_->SetMainWindow(frame_.get());
    port_->SetProgressSink(frame_->MakeProgressSink());
    // The screen's size first: without a window manager nobody else maximises it.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) frame_->setGeometry(screen->availableGeometry());
    frame_->showMaximized();
    frame_->repaint();
    // The medium list gets its Blu-ray entry once; the slot itself is not needed here.
    MediumList().FindBluRaySlot();
    // The film list is the start view; the options view when the list cannot be made.
    if (!frame_->ShowView(kViewList, -1) && !frame_->ShowView(kViewOptions, -1)) {
        frame_.reset();
        return false;
    }
    return true;
}

int CCinaroApp::ExitInstance() {
    frame_.reset();  // writes the list settings
    // Every record, list and setting is written when it changes: nothing to flush.
    ReleaseCommandIconImages();  // pixmaps must go before the QApplication
    port_.reset();
    translator_.reset();
    qt_.reset();
    return exitCode_;
}

int CCinaroApp::Run() {
    if (InitInstance()) exitCode_ = QApplication::exec();
    return ExitInstance();
}

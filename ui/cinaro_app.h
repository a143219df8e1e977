#pragma once
// The application object: runs start-up, owns the QApplication and ends the process.
#include <memory>
#include <string>

class CMainFrame;
class QApplication;
class QTranslator;
class QtUiPort;

class CCinaroApp {
public:
    CCinaroApp(int& argc, char** argv);
    ~CCinaroApp();
    CCinaroApp(const CCinaroApp&) = delete;
    CCinaroApp& operator=(const CCinaroApp&) = delete;

    // Start-up; false when the process is to end without a message loop
    // (the version switch, or no main window).
    bool InitInstance();
    // Shutdown; gives the process exit code.
    int ExitInstance();
    // InitInstance, the message loop when a window is up, ExitInstance.
    int Run();

    // The colour scheme read from "Farbe" at start-up.
    int ColorScheme() const { return colorScheme_; }
    // The command line as one text (arguments after the program name, blank-separated).
    const std::string& CommandLine() const { return commandLine_; }

    // Creates the main window maximised and shows the first view; false when it cannot.
    bool CreateMainWindow();
    CMainFrame* MainFrame() const { return frame_.get(); }

private:

    int& argc_;
    char** argv_;
    std::string commandLine_;
    int colorScheme_ = 0;
    int exitCode_ = 0;
    std::unique_ptr<QApplication> qt_;
    std::unique_ptr<QTranslator> translator_;
    std::unique_ptr<QtUiPort> port_;
    std::unique_ptr<CMainFrame> frame_;
};

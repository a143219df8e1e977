#pragma once
// The one way the core reaches the user. The Qt program installs its real
// implementation at start; tests install a recorder; the command-line tool
// installs a console port. All texts are Windows-1252; file paths are FilePaths.
#include <string>

#include "platform/file_path.h"

// Results of message boxes, as the system message box gives them.
enum : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };
// Style bits used by the program.
enum : unsigned {
    MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_YESNOCANCEL = 0x3, MB_YESNO = 0x4,
    MB_ICONSTOP = 0x10, MB_ICONQUESTION = 0x20, MB_ICONWARNING = 0x30, MB_ICONINFORMATION = 0x40,
    MB_DEFBUTTON2 = 0x100, MB_DEFBUTTON3 = 0x200,
};

class UiPort {
public:
    virtual ~UiPort() = default;
    // The program's own markup message box; returns IDOK, IDCANCEL, IDYES or IDNO.
    virtual int MessageBox(const std::string& markup, unsigned style) = 0;
    // The system's plain message box (storage errors, backup format errors).
    virtual int SystemMessageBox(const std::string& text, unsigned style) = 0;
    // File choosers: path comes in as the suggested name and goes out as the full path,
    // fileName as the bare name. Filter and extension are text; an empty start folder
    // means the current directory.
    virtual bool ChooseOpenFile(const std::string& filter, const FilePath& startFolder, FilePath& path,
                                FilePath& fileName) = 0;
    virtual bool ChooseSaveFile(const std::string& filter, const FilePath& startFolder,
                                const std::string& defaultExtension, FilePath& path, FilePath& fileName) = 0;
    // Status-bar progress; Begin is refused while another display runs.
    virtual bool ProgressBegin(int total, bool smooth) = 0;
    virtual void ProgressStep(int done) = 0;
    virtual void ProgressEnd() = 0;
    // Hands a file or web address to the desktop ("open"); false when nothing could be
    // started for it.
    virtual bool OpenWithShell(const std::string& pathOrUrl) = 0;
    // The same for a file of the program's own (the manual): its path is not text.
    virtual bool OpenFileWithShell(const FilePath& file) = 0;
    // Hands a mail address to the system's mail handler.
    virtual void SendMail(const std::string& address) = 0;
};

// Result the message box gives for its default button, by the style rules:
// used by the console port and by recorders with no scripted answer.
int DefaultMessageBoxResult(unsigned style);

// A port for programs without a user: records nothing, prints nothing, answers
// every message box with its default button, refuses the file choosers and
// accepts progress displays. Benchmarks and fuzz targets install one.
class QuietUiPort : public UiPort {
public:
    int MessageBox(const std::string&, unsigned style) override { return DefaultMessageBoxResult(style); }
    int SystemMessageBox(const std::string&, unsigned style) override {
        return DefaultMessageBoxResult(style);
    }
    bool ChooseOpenFile(const std::string&, const FilePath&, FilePath&, FilePath&) override { return false; }
    bool ChooseSaveFile(const std::string&, const FilePath&, const std::string&, FilePath&, FilePath&) override {
        return false;
    }
    bool ProgressBegin(int, bool) override { return true; }
    void ProgressStep(int) override {}
    void ProgressEnd() override {}
    bool OpenWithShell(const std::string&) override { return false; }
    bool OpenFileWithShell(const FilePath&) override { return false; }
    void SendMail(const std::string&) override {}
};

// Installs a port (not owned); nullptr restores the default console port, which
// prints messages to standard error and answers with the default button.
void SetUiPort(UiPort* port);
UiPort& CurrentUiPort();

// The program's names for the port's operations.
int NewMessageBox(const std::string& markup, unsigned style = MB_OK);
int NewMessageBox(int stringId, unsigned style = MB_OK);  // unknown id: empty text
int SystemMessageBox(const std::string& text, unsigned style = MB_OK);
bool ChooseOpenFile(const std::string& filter, const FilePath& startFolder, FilePath& path, FilePath& fileName);
bool ChooseSaveFile(const std::string& filter, const FilePath& startFolder, const std::string& defaultExtension,
                    FilePath& path, FilePath& fileName);
bool ProgressBegin(int total, bool smooth);
void ProgressStep(int done);
void ProgressEnd();
bool OpenWithShell(const std::string& pathOrUrl);
bool OpenFileWithShell(const FilePath& file);
void SendMailTo(const std::string& address);

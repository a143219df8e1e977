/*
 * Routes each of the core's user calls to one installed port. The port pointer is atomic, so it is
 * read and set as a whole. With no port installed, a console port prints messages to standard
 * error. DefaultMessageBoxResult turns the style bits into the default button's result; the
 * console and quiet ports answer with it.
 */
#include "app/ui_port.h"

#include <atomic>
#include <cstdio>

#include "platform/codepage.h"
#include "resources/string_table.h"

namespace {

// Strips markup tags for the console; "<br>" becomes a line break.
std::string PlainText(const std::string& markup) {
    std::string out;
    for (size_t i = 0; i < markup.size(); ++i) {
        if (markup[i] == '<') {
            // An unclosed '<' keeps the rest of the text as it stands.
            size_t end = markup.find('>', i);
            if (end == std::string::npos) { out += markup.substr(i); break; }
            std::string tag = markup.substr(i + 1, end - i - 1);
            if (tag == "br") out += '\n';
            // Every other tag is dropped. i lands on '>', and the loop's increment steps past it.
            i = end;
        } else {
            out += markup[i];
        }
    }
    return out;
}

// Quiet apart from printing messages; refuses progress displays.
class ConsolePort : public QuietUiPort {
public:
    int MessageBox(const std::string& markup, unsigned style) override {
        std::fprintf(stderr, "%s\n", Cp1252ToUtf8(PlainText(markup)).c_str());
        return DefaultMessageBoxResult(style);
    }
    int SystemMessageBox(const std::string& text, unsigned style) override {
        std::fprintf(stderr, "%s\n", Cp1252ToUtf8(text).c_str());
        return DefaultMessageBoxResult(style);
    }
    bool ProgressBegin(int, bool) override { return false; }
};

ConsolePort g_console;
std::atomic<UiPort*> g_port{nullptr};

}  // namespace

void SetUiPort(UiPort* port) { g_port.store(port); }

UiPort& CurrentUiPort() {
    UiPort* p = g_port.load();
    // This path is taken when no port was ever installed and after SetUiPort(nullptr).
    return p ? *p : g_console;
}

int DefaultMessageBoxResult(unsigned style) {
    unsigned set = style & 0xF;
    // Yes/No buttons come from bit 4, or from bits 1 and 2 together (MB_YESNOCANCEL). Bit 1 alone
    // gives OK/Cancel, and bit 2 alone gives only OK.
    bool yesNo = (set & 4) || ((set & 1) && (set & 2));
    bool cancel = (set & 1) != 0;
    int results[3] = {yesNo ? IDYES : IDOK, 0, 0};
    if (yesNo) {
        results[1] = IDNO;
        if (cancel) results[2] = IDCANCEL;
    } else if (cancel) {
        results[1] = IDCANCEL;
    }
    // MB_DEFBUTTON2 and MB_DEFBUTTON3 pick the second or third button. A button the set lacks
    // falls back to the first: MB_OK|MB_DEFBUTTON2 gives IDOK, and MB_YESNOCANCEL|MB_DEFBUTTON3
    // gives IDCANCEL.
    int index = (style & 0x100) ? 1 : (style & 0x200) ? 2 : 0;
    return results[index] ? results[index] : results[0];
}

int NewMessageBox(const std::string& markup, unsigned style) {
    return CurrentUiPort().MessageBox(markup, style);
}
int NewMessageBox(int stringId, unsigned style) {
    return CurrentUiPort().MessageBox(LoadString(stringId), style);
}
int SystemMessageBox(const std::string& text, unsigned style) {
    return CurrentUiPort().SystemMessageBox(text, style);
}
bool ChooseOpenFile(const std::string& filter, const FilePath& startFolder, FilePath& path, FilePath& fileName) {
    return CurrentUiPort().ChooseOpenFile(filter, startFolder, path, fileName);
}
bool ChooseSaveFile(const std::string& filter, const FilePath& startFolder, const std::string& defaultExtension,
                    FilePath& path, FilePath& fileName) {
    return CurrentUiPort().ChooseSaveFile(filter, startFolder, defaultExtension, path, fileName);
}
bool ProgressBegin(int total, bool smooth) { return CurrentUiPort().ProgressBegin(total, smooth); }
void ProgressStep(int done) { CurrentUiPort().ProgressStep(done); }
void ProgressEnd() { CurrentUiPort().ProgressEnd(); }
bool OpenWithShell(const std::string& pathOrUrl) { return CurrentUiPort().OpenWithShell(pathOrUrl); }
bool OpenFileWithShell(const FilePath& file) { return CurrentUiPort().OpenFileWithShell(file); }
void SendMailTo(const std::string& address) { CurrentUiPort().SendMail(address); }

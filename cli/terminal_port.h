#pragma once
// The tool's user-interface port: messages go to the console port it wraps;
// the core's progress (backup, restore; see ByteProgressScope) becomes one
// line on standard error, updated in place, when that is a terminal, and
// nothing otherwise.
#include <chrono>

#include "app/ui_port.h"

// The core's progress is shown only inside this scope, around backups and
// restores, which count KiB; record walks count records and stay silent.
class ByteProgressScope {
public:
    ByteProgressScope();
    ~ByteProgressScope();
    ByteProgressScope(const ByteProgressScope&) = delete;
    ByteProgressScope& operator=(const ByteProgressScope&) = delete;
};

class TerminalPort : public UiPort {
public:
    TerminalPort(UiPort& messages, bool terminal) : base_(messages), terminal_(terminal) {}

    int MessageBox(const std::string& markup, unsigned style) override;
    int SystemMessageBox(const std::string& text, unsigned style) override;
    bool ChooseOpenFile(const std::string&, const FilePath&, FilePath&, FilePath&) override { return false; }
    bool ChooseSaveFile(const std::string&, const FilePath&, const std::string&, FilePath&, FilePath&) override {
        return false;
    }
    // Totals and steps are in KiB, as the core counts them.
    bool ProgressBegin(int total, bool smooth) override;
    void ProgressStep(int done) override;
    void ProgressEnd() override;
    bool OpenWithShell(const std::string&) override { return false; }
    bool OpenFileWithShell(const FilePath&) override { return false; }
    void SendMail(const std::string&) override {}

private:
    void EndLine();

    UiPort& base_;
    bool terminal_;
    bool shown_ = false;  // a progress line stands on the terminal
    int total_ = 0;
    std::chrono::steady_clock::time_point start_, last_;
};

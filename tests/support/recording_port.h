#pragma once
// A user-interface port for tests: answers from a script, records what was asked.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "app/ui_port.h"

class RecordingPort : public UiPort {
public:
    struct Box {
        bool system;      // plain system box or the markup box
        std::string text; // Windows-1252
        unsigned style;
    };

    RecordingPort() { SetUiPort(this); }
    ~RecordingPort() override { SetUiPort(nullptr); }

    // Scripted answers, used in order; without one the default button is taken.
    std::deque<int> answers;
    // File chooser answers as native paths; an empty one = cancelled.
    std::deque<std::string> chosenFiles;

    std::vector<Box> boxes;
    std::vector<std::string> opened;   // shell opens (files as native paths)
    std::vector<std::string> mails;
    int progressBegins = 0, progressEnds = 0;
    std::vector<int> progressSteps;
    int progressTotal = 0;
    bool progressRunning = false;
    std::string lastFilter, lastStartFolder, lastDefaultExtension, lastSuggestedName;

    int MessageBox(const std::string& markup, unsigned style) override {
        boxes.push_back({false, markup, style});
        return Answer(style);
    }
    // Called as each system box is shown (for looking at state at that moment).
    std::function<void()> onSystemBox;

    int SystemMessageBox(const std::string& text, unsigned style) override {
        if (onSystemBox) onSystemBox();
        boxes.push_back({true, text, style});
        return Answer(style);
    }
    bool ChooseOpenFile(const std::string& filter, const FilePath& startFolder, FilePath& path,
                        FilePath& fileName) override {
        return Choose(filter, startFolder, "", path, fileName);
    }
    bool ChooseSaveFile(const std::string& filter, const FilePath& startFolder, const std::string& defaultExtension,
                        FilePath& path, FilePath& fileName) override {
        return Choose(filter, startFolder, defaultExtension, path, fileName);
    }
    bool ProgressBegin(int total, bool) override {
        if (progressRunning) return false;
        progressRunning = true;
        progressTotal = total;
        ++progressBegins;
        return true;
    }
    void ProgressStep(int done) override { progressSteps.push_back(done); }
    void ProgressEnd() override {
        progressRunning = false;
        ++progressEnds;
    }
    // Whether the desktop finds a program for what is opened.
    bool shellOpens = true;
    bool OpenWithShell(const std::string& p) override {
        opened.push_back(p);
        return shellOpens;
    }
    bool OpenFileWithShell(const FilePath& file) override { return OpenWithShell(file.Native()); }
    void SendMail(const std::string& a) override { mails.push_back(a); }

    const std::string& LastText() const {
        static const std::string none;
        return boxes.empty() ? none : boxes.back().text;
    }

private:
    int Answer(unsigned style) {
        if (answers.empty()) return DefaultMessageBoxResult(style);
        int a = answers.front();
        answers.pop_front();
        return a;
    }
    bool Choose(const std::string& filter, const FilePath& startFolder, const std::string& ext, FilePath& path,
                FilePath& fileName) {
        lastFilter = filter;
        lastStartFolder = startFolder.Native();
        lastDefaultExtension = ext;
        lastSuggestedName = path.Native();
        if (chosenFiles.empty() || chosenFiles.front().empty()) {
            if (!chosenFiles.empty()) chosenFiles.pop_front();
            return false;
        }
        path = FilePath(chosenFiles.front());
        chosenFiles.pop_front();
        fileName = path.FileName();
        return true;
    }
};

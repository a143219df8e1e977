#include "cli/import_command.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <chrono>
#include <thread>

#include "app/text_ids.h"
#include "exchange/import_engine.h"
#include "platform/codepage.h"
#include "resources/string_table.h"

namespace {

constexpr int kUsage = 34120;

volatile std::sig_atomic_t g_interrupted = 0;
void OnInterrupt(int) { g_interrupted = 1; }

// Prints a message (Windows-1252) as UTF-8 on standard error.
void Say(const std::string& text) { std::fprintf(stderr, "%s\n", Cp1252ToUtf8(text).c_str()); }

bool ParseColumn(const std::string& text, int& column) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 9)
        return false;
    column = std::atoi(text.c_str());
    return true;
}

}  // namespace

int RunImportCommand(const std::vector<std::string>& args) {
    std::string file;
    int column = -1;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--column" && i + 1 < args.size() && ParseColumn(args[i + 1], column)) {
            ++i;
        } else if (file.empty() && !args[i].empty() && args[i][0] != '-') {
            file = args[i];
        } else {
            Say(LoadString(kUsage));
            return 1;
        }
    }
    if (file.empty()) {
        Say(LoadString(kUsage));
        return 1;
    }
    // File names on the command line are UTF-8; the core keeps Windows-1252.
    ImportHeader header;
    if (!ReadImportHeader(file, header)) {
        Say(FormatText(kTextImportUnreadable, Utf8ToCp1252(file)));
        return 1;
    }
    const int columns = static_cast<int>(header.fields.size());
    if (column < 0) {
        column = ChooseTitleColumn(header.fields);
    } else if (column >= columns) {
        Say(FormatText(kTextImportNoColumn, column, columns - 1));
        return 1;
    }
    std::vector<std::string> titles;
    if (!ReadTitleList(file, column, header.quoted, titles)) {
        Say(FormatText(kTextImportUnreadable, Utf8ToCp1252(file)));
        return 1;
    }
    BlankStoredTitles(titles);

    g_interrupted = 0;
    struct sigaction action{}, previous{};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previous);

    CImportRun run;
    bool started =
        run.Start(titles, [](int done, int total) { Say(FormatText(kTextImportProgress, done, total)); }, nullptr);
    if (started) {
        while (!run.IsFinished()) {
            if (g_interrupted) run.RequestStop();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        run.Join();
    }
    sigaction(SIGINT, &previous, nullptr);
    if (!started) return 1;
    if (run.StopRequested())
        Say(FormatText(kTextImportStopped, run.Added()));
    else
        Say(FormatText(kTextImportDone, run.Added(), run.FoundOnline()));
    return 0;
}

#pragma once
// The film import: a comma-separated text file whose title column is looked up
// online title by title on a worker thread. The import dialog and the
// command-line tool drive it; neither touches the catalogue while it runs.
#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// Line 1 of an import file: the column headings and whether fields are quoted
// (decided once, from line 1: it contains quote, comma, quote).
struct ImportHeader {
    std::vector<std::string> fields;
    bool quoted = false;
};

ImportHeader ParseImportHeader(std::string_view firstLine);
// False when the file cannot be read; the header is then left as it was.
bool ReadImportHeader(const std::string& path, ImportHeader& header);

// Splits one line. Plain: at every ','. Quoted: at every quote-comma-quote,
// then the leading quotes of the first and the trailing quotes of the last
// field are removed. An empty line gives one empty field.
std::vector<std::string> SplitImportLine(std::string_view line, bool quoted);

// The last heading equal to "titel", "filmtitel", "name" or "filmname" (case
// ignored, whole field), else 0.
int ChooseTitleColumn(const std::vector<std::string>& fields);

// The distinct titles of the column from every line after line 1: quotes
// removed, duplicates dropped ignoring case (an empty title is kept once),
// lines with too few fields skipped. Lines may end in CR LF, LF or CR.
std::vector<std::string> TitleListFromText(std::string_view content, int column, bool quoted);
// The same from a file; false when it cannot be read.
bool ReadTitleList(const std::string& path, int column, bool quoted, std::vector<std::string>& titles);

// Blanks every title equal (case ignored) to the title of a stored film.
// Gives the number blanked.
int BlankStoredTitles(std::vector<std::string>& titles);

// One run of the import over a title list, on its own thread.
class CImportRun {
public:
    // Called on the worker thread: at the start of title i with (i, n), and
    // with (n, n) once every title is done.
    using Progress = std::function<void(int done, int total)>;
    // Called on the worker thread when the run has ended (all titles or stopped).
    using Finished = std::function<void(bool stopped)>;

    CImportRun() = default;
    ~CImportRun();  // stops and waits
    CImportRun(const CImportRun&) = delete;
    CImportRun& operator=(const CImportRun&) = delete;

    // Starts the worker; the online endpoint is read here, on the caller's
    // thread (empty: from the settings). False when it is already running or
    // the thread cannot be started.
    bool Start(std::vector<std::string> titles, Progress progress, Finished finished,
               std::string endpoint = {});
    // Honoured after the title being worked on.
    void RequestStop() { stop_ = true; }
    // Waits for the worker to end.
    void Join();

    bool Running() const { return running_; }
    bool IsFinished() const { return finished_; }
    bool StopRequested() const { return stop_; }
    int Total() const { return static_cast<int>(titles_.size()); }
    int Added() const { return added_; }        // films appended
    int FoundOnline() const { return found_; }  // of them filled from the online database
    int TimeoutSeconds = 20;

private:
    void Work(std::string endpoint);

    std::vector<std::string> titles_;
    Progress progress_;
    Finished finished_cb_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> running_{false};
    std::atomic<bool> finished_{false};
    std::atomic<int> added_{0};
    std::atomic<int> found_{0};
};

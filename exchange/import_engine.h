#pragma once
// The film import: a comma-separated text file whose title column is looked up
// online title by title on a worker thread. The import dialog and the
// command-line tool drive it; neither touches the catalogue while it runs.
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "exchange/import_file.h"
#include "online/source_settings.h"

// Blanks every title equal (case ignored) to the title of a stored film.
// Gives the number blanked.
int BlankStoredTitles(std::vector<std::string>& titles);

// One run of the import over a title list, on its own thread.
class CImportRun {
public:
    // Called on the worker thread: at the start of title i with (i, n), and
    // with (n, n) once every title is done.
    using Progress = std::function<void(int done, int total)>;
    // Called on the worker thread when the run has ended: stopped is true after
    // a stop request and after a film that could not be stored (StorageFailed).
    using Finished = std::function<void(bool stopped)>;

    CImportRun() = default;
    ~CImportRun();  // stops and waits
    CImportRun(const CImportRun&) = delete;
    CImportRun& operator=(const CImportRun&) = delete;

    // Starts the worker; the film databases are read here, on the caller's
    // thread: an endpoint asks the original protocol there and nothing else,
    // otherwise the databases of UseSources or else of the settings. False
    // when it is already running or the thread cannot be started.
    bool Start(std::vector<std::string> titles, Progress progress, Finished finished,
               std::string endpoint = {});
    // The databases of the next Start in place of the settings.
    void UseSources(OnlineSourceSettings settings) { sources_ = std::move(settings); haveSources_ = true; }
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
    int TitleOnly() const { return added_ - found_; }  // of them stored with the title only
    // Titles whose search or get failed (no connection, time-out, HTTP error),
    // as opposed to titles the database does not know.
    int LookupFailed() const { return lookupFailed_; }
    // A film could not be stored (disk full, I/O error): the run ended there,
    // after the one storage error message of the engine.
    bool StorageFailed() const { return storageFailed_; }
    int TimeoutSeconds = 20;

private:
    void Work(OnlineSourceSettings settings);

    std::vector<std::string> titles_;
    OnlineSourceSettings sources_;
    bool haveSources_ = false;
    Progress progress_;
    Finished finished_cb_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> running_{false};
    std::atomic<bool> finished_{false};
    std::atomic<int> added_{0};
    std::atomic<int> found_{0};
    std::atomic<int> lookupFailed_{0};
    std::atomic<bool> storageFailed_{false};
};

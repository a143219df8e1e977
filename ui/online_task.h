#pragma once
// Runs one blocking online request on its own thread and continues on the
// user-interface thread, so a dialog keeps painting while it waits.
#include <QObject>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "online/online_film.h"

// What a search of the film databases brought.
// The messages of an online search (string table).
inline constexpr int kTextSearchTooShort = 142;    // at least 3 characters
inline constexpr int kTextSearchFailed = 143;      // the search went wrong
inline constexpr int kTextFetchFailed = 144;       // the chosen film's data did not arrive
inline constexpr int kTextNothingFoundOnline = 145;

struct OnlineSearchResult {
    bool ok = false;          // a database answered
    COnlineSuche hits;
    std::string tried;        // the databases asked and their answers (Windows-1252)
    bool originalOnly = true; // only the original protocol was asked
};

// The message of a search no database answered: the original one when only
// the original protocol was asked, else one naming the databases tried.
void ShowSearchFailed(const OnlineSearchResult& result);

class COnlineTask {
public:
    COnlineTask() = default;
    ~COnlineTask() { Wait(); }
    COnlineTask(const COnlineTask&) = delete;
    COnlineTask& operator=(const COnlineTask&) = delete;

    // work runs on the worker thread and must touch nothing the user-interface
    // thread uses meanwhile; done runs on context's thread afterwards. The task
    // must be a member of context.
    void Start(QObject* context, std::function<void()> work, std::function<void()> done);
    // Search by text (or by a scanned code), and Get by database and id with
    // the cover, on the worker thread, in the databases of the settings.
    void Search(QObject* context, std::string text, bool scannedCode,
                std::function<void(OnlineSearchResult result)> done);
    void Get(QObject* context, int quelle, int uid, std::function<void(bool ok, COnlineFilm record)> done);
    bool Busy() const { return busy_; }
    // Joins a finished or finishing worker (bounded by the client's time-outs).
    void Wait();
    // Lets a running request go without waiting for it: its answer is dropped
    // and the worker ends on its own when the client's time-outs end it.
    void Abandon();

private:
    // Where the worker posts its answer; cleared when the request is abandoned,
    // under the mutex, so the worker never posts to a context that is going.
    struct Receiver {
        std::mutex mutex;
        QObject* context = nullptr;
    };

    std::thread thread_;
    std::shared_ptr<Receiver> receiver_;
    bool busy_ = false;
};

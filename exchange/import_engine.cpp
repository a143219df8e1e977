#include "exchange/import_engine.h"

#include <chrono>
#include <unordered_set>

#include "catalogue/film.h"
#include "online/online_sources.h"
#include "online/takeover.h"
#include "platform/codepage.h"
#include "storage/sync_batch.h"

namespace {

// A power cut during a long import loses at most this much of it; a sync per
// film would cost more than the look-ups.
constexpr int kFilmsPerSync = 100;
constexpr auto kSyncInterval = std::chrono::seconds(1);

}  // namespace

int BlankStoredTitles(std::vector<std::string>& titles) {
    std::unordered_set<std::string> stored;
    CFilm film;
    while (film.Next()) stored.insert(Cp1252ToUpper(film.GetTitel()));
    int blanked = 0;
    for (std::string& t : titles) {
        // A stored title is cut to the field size, so compare what would be stored.
        if (!t.empty() && stored.count(Cp1252ToUpper(t.substr(0, CFilm::kTitelSize - 1)))) {
            t.clear();
            ++blanked;
        }
    }
    return blanked;
}

CImportRun::~CImportRun() {
    RequestStop();
    Join();
}

void CImportRun::Join() {
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

bool CImportRun::Start(std::vector<std::string> titles, Progress progress, Finished finished,
                       std::string endpoint) {
    if (running_) return false;
    if (thread_.joinable() && thread_.get_id() == std::this_thread::get_id()) return false;
    Join();
    titles_ = std::move(titles);
    progress_ = std::move(progress);
    finished_cb_ = std::move(finished);
    stop_ = false;
    finished_ = false;
    added_ = 0;
    found_ = 0;
    lookupFailed_ = 0;
    storageFailed_ = false;
    OnlineSourceSettings settings = haveSources_ ? sources_ : OnlineSourceSettings::Load();
    if (!endpoint.empty()) {
        settings.cinaroUrl = std::move(endpoint);
        settings.order = {kQuelleCinaro};
    }
    running_ = true;
    try {
        thread_ = std::thread(&CImportRun::Work, this, std::move(settings));
    } catch (const std::system_error&) {
        running_ = false;
        return false;
    }
    return true;
}

void CImportRun::Work(OnlineSourceSettings settings) {
    COnlineSources sources(settings);
    sources.SetTimeLimits(TimeoutSeconds, HttpOptions().totalSeconds);
    CSyncBatch batch;
    int unsynced = 0;
    auto lastSync = std::chrono::steady_clock::now();
    const int n = static_cast<int>(titles_.size());
    int i = 0;
    for (; i < n && !stop_; ++i) {
        if (progress_) progress_(i, n);
        const std::string& title = titles_[i];
        if (title.empty()) continue;
        CFilm film;
        PrepareNewFilm(film);
        film.SetTitel(title);
        bool online = false;
        bool reached = sources.Search(title);
        if (reached) {
            for (const COnlineFilm& hit : sources.Suche.Filme) {
                if (!Cp1252EqualNoCase(hit.Titel, title)) continue;
                COnlineFilm record;
                if (sources.Get(hit.Quelle, hit.Uid, record, true)) {
                    TakeOver(record, film);
                    online = true;
                } else {
                    reached = false;
                }
                break;
            }
        }
        if (!reached) ++lookupFailed_;
        if (!film.Append()) {
            // The engine has reported the cause; on a full disk or a broken
            // medium every further title would only repeat that message.
            storageFailed_ = true;
            break;
        }
        ++added_;
        if (online) ++found_;
        if (++unsynced >= kFilmsPerSync || std::chrono::steady_clock::now() - lastSync >= kSyncInterval) {
            if (!batch.Flush()) {
                storageFailed_ = true;
                break;
            }
            unsynced = 0;
            lastSync = std::chrono::steady_clock::now();
        }
    }
    // What the run reports as stored is on the disk before it says so.
    if (!batch.Flush()) storageFailed_ = true;
    // A run cut short by a storage error is no success either.
    bool stopped = stop_ || storageFailed_;
    if (i == n && progress_) progress_(n, n);
    running_ = false;
    finished_ = true;
    if (finished_cb_) finished_cb_(stopped);
}

#include "exchange/import_engine.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <unordered_set>

#include "catalogue/film.h"
#include "online/online_client.h"
#include "online/takeover.h"
#include "platform/codepage.h"

namespace {

bool ReadWholeFile(const std::string& path, std::string& content) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    if (in.bad()) return false;
    content = all.str();
    return true;
}

// Calls f for every line; CR LF, LF and a lone CR end a line, and a last
// line without an ending counts only when it is not empty.
template <typename F>
void ForEachLine(std::string_view text, F f) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            f(text.substr(start));
            return;
        }
        if (!f(text.substr(start, end - start))) return;
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
}

std::string_view FirstLine(std::string_view text) {
    std::string_view first;
    ForEachLine(text, [&](std::string_view line) {
        first = line;
        return false;
    });
    return first;
}

std::vector<std::string> SplitAt(std::string_view line, std::string_view separator) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t hit = line.find(separator, start);
        if (hit == std::string_view::npos) {
            out.emplace_back(line.substr(start));
            return out;
        }
        out.emplace_back(line.substr(start, hit - start));
        start = hit + separator.size();
    }
}

}  // namespace

std::vector<std::string> SplitImportLine(std::string_view line, bool quoted) {
    if (!quoted) return SplitAt(line, ",");
    std::vector<std::string> fields = SplitAt(line, "\",\"");
    std::string& first = fields.front();
    size_t text = first.find_first_not_of('"');
    first.erase(0, text == std::string::npos ? first.size() : text);
    std::string& last = fields.back();
    while (!last.empty() && last.back() == '"') last.pop_back();
    return fields;
}

ImportHeader ParseImportHeader(std::string_view firstLine) {
    ImportHeader h;
    h.quoted = firstLine.find("\",\"") != std::string_view::npos;
    h.fields = SplitImportLine(firstLine, h.quoted);
    return h;
}

bool ReadImportHeader(const std::string& path, ImportHeader& header) {
    std::string content;
    if (!ReadWholeFile(path, content)) return false;
    header = ParseImportHeader(FirstLine(content));
    return true;
}

int ChooseTitleColumn(const std::vector<std::string>& fields) {
    int column = 0;
    for (int i = 0; i < static_cast<int>(fields.size()); ++i)
        for (const char* name : {"titel", "filmtitel", "name", "filmname"})
            if (Cp1252EqualNoCase(fields[i], name)) column = i;
    return column;
}

std::vector<std::string> TitleListFromText(std::string_view content, int column, bool quoted) {
    std::vector<std::string> titles;
    std::unordered_set<std::string> seen;  // upper-case forms
    if (column < 0) return titles;
    bool header = true;
    ForEachLine(content, [&](std::string_view line) {
        if (header) {
            header = false;
            return true;
        }
        std::vector<std::string> fields = SplitImportLine(line, quoted);
        if (static_cast<int>(fields.size()) <= column) return true;
        std::string title;
        for (char c : fields[column])
            if (c != '"') title += c;
        if (seen.insert(Cp1252ToUpper(title)).second) titles.push_back(std::move(title));
        return true;
    });
    return titles;
}

bool ReadTitleList(const std::string& path, int column, bool quoted, std::vector<std::string>& titles) {
    std::string content;
    if (!ReadWholeFile(path, content)) return false;
    titles = TitleListFromText(content, column, quoted);
    return true;
}

int BlankStoredTitles(std::vector<std::string>& titles) {
    std::unordered_set<std::string> stored;
    CFilm film;
    while (film.Next()) stored.insert(Cp1252ToUpper(film.GetTitel()));
    int blanked = 0;
    for (std::string& t : titles) {
        if (!t.empty() && stored.count(Cp1252ToUpper(t))) {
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
    Join();
    titles_ = std::move(titles);
    progress_ = std::move(progress);
    finished_cb_ = std::move(finished);
    stop_ = false;
    finished_ = false;
    added_ = 0;
    found_ = 0;
    if (endpoint.empty()) endpoint = OnlineDbEndpoint();
    running_ = true;
    try {
        thread_ = std::thread(&CImportRun::Work, this, std::move(endpoint));
    } catch (const std::system_error&) {
        running_ = false;
        return false;
    }
    return true;
}

void CImportRun::Work(std::string endpoint) {
    COnlineClient client(std::move(endpoint));
    client.Options.timeoutSeconds = TimeoutSeconds;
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
        if (client.Search(title)) {
            for (const COnlineFilm& hit : client.Suche.Filme) {
                if (!Cp1252EqualNoCase(hit.Titel, title)) continue;
                COnlineFilm record;
                if (client.Get(hit.Uid, record, true)) {
                    TakeOver(record, film);
                    online = true;
                }
                break;
            }
        }
        if (film.Append()) {
            ++added_;
            if (online) ++found_;
        }
    }
    bool stopped = stop_;
    if (i == n && progress_) progress_(n, n);
    running_ = false;
    finished_ = true;
    if (finished_cb_) finished_cb_(stopped);
}

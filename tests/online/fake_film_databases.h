#pragma once
// Loopback servers that answer like TMDb (API v3), the Wikidata SPARQL
// endpoint and the EAN product lookup, in their documented JSON shapes, with a
// few films. A test can make one of them misbehave by setting `fault`.
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "tests/online/loopback.h"

namespace fake {

// UTF-8 as the databases send it.
inline const char* kMatrixDetails = R"({
  "id": 603, "title": "Matrix", "original_title": "The Matrix", "release_date": "1999-03-30",
  "runtime": 136, "overview": "Der Hacker Neo erfährt, dass die Welt nur simuliert ist.",
  "poster_path": "/matrix.jpg",
  "genres": [{"id": 28, "name": "Action"}, {"id": 878, "name": "Science Fiction"}],
  "spoken_languages": [{"iso_639_1": "en", "english_name": "English", "name": "English"}],
  "production_countries": [{"iso_3166_1": "US", "name": "United States of America"}],
  "credits": {
    "cast": [
      {"name": "Carrie-Anne Moss", "order": 2}, {"name": "Keanu Reeves", "order": 0},
      {"name": "Laurence Fishburne", "order": 1}, {"name": "Hugo Weaving", "order": 3},
      {"name": "A4", "order": 4}, {"name": "A5", "order": 5}, {"name": "A6", "order": 6},
      {"name": "A7", "order": 7}, {"name": "A8", "order": 8}, {"name": "A9", "order": 9},
      {"name": "A10", "order": 10}, {"name": "A11", "order": 11}],
    "crew": [{"name": "Lana Wachowski", "job": "Director"}, {"name": "Joel Silver", "job": "Producer"},
             {"name": "Lilly Wachowski", "job": "Director"}]},
  "release_dates": {"results": [
    {"iso_3166_1": "US", "release_dates": [{"certification": "R", "type": 3}]},
    {"iso_3166_1": "DE", "release_dates": [{"certification": "", "type": 1}, {"certification": "16", "type": 3}]}]}
})";

// A German title with umlauts, no German certification and no German overview.
inline const char* kFraeuleinDetails = R"({
  "id": 4711, "title": "Fräulein Schröders Übermut", "original_title": "Fräulein Schröders Übermut",
  "release_date": "1961-10-05", "runtime": 0, "overview": "", "poster_path": null,
  "genres": [{"id": 35, "name": "Komödie"}, {"id": 80, "name": "Krimi"}],
  "spoken_languages": [{"iso_639_1": "de", "english_name": "German", "name": "Deutsch"},
                       {"iso_639_1": "xx", "english_name": "No Language", "name": ""}],
  "credits": {"cast": [], "crew": []},
  "release_dates": {"results": [{"iso_3166_1": "AT", "release_dates": [{"certification": "12"}]}]}
})";

inline const char* kFraeuleinEnglish = R"({"id": 4711, "title": "Miss Schroeder", "overview": "A comedy."})";

inline const char* kSearchMatrix = R"({"page": 1, "total_pages": 1, "total_results": 2, "results": [
  {"id": 603, "title": "Matrix", "original_title": "The Matrix", "release_date": "1999-03-30"},
  {"id": 604, "title": "Matrix Reloaded", "original_title": "The Matrix Reloaded", "release_date": "2003-05-15"}]})";

inline const char* kSearchFraeulein = R"({"page": 1, "total_pages": 1, "total_results": 1, "results": [
  {"id": 4711, "title": "Fräulein Schröders Übermut", "release_date": "1961-10-05"}]})";

inline const char* kSearchEmpty = R"({"page": 1, "total_pages": 0, "total_results": 0, "results": []})";

inline const char* kWikidataSearch = R"({"head": {"vars": ["item", "itemLabel", "date", "directorLabel"]},
 "results": {"bindings": [
  {"item": {"type": "uri", "value": "http://www.wikidata.org/entity/Q83495"},
   "itemLabel": {"xml:lang": "de", "type": "literal", "value": "Matrix"},
   "date": {"datatype": "http://www.w3.org/2001/XMLSchema#dateTime", "type": "literal", "value": "1999-06-17T00:00:00Z"},
   "directorLabel": {"xml:lang": "de", "type": "literal", "value": "Lana Wachowski"}},
  {"item": {"type": "uri", "value": "http://www.wikidata.org/entity/Q83495"},
   "itemLabel": {"xml:lang": "de", "type": "literal", "value": "Matrix"},
   "date": {"datatype": "http://www.w3.org/2001/XMLSchema#dateTime", "type": "literal", "value": "1999-03-31T00:00:00Z"},
   "directorLabel": {"xml:lang": "de", "type": "literal", "value": "Lilly Wachowski"}},
  {"item": {"type": "uri", "value": "http://www.wikidata.org/entity/Q5"},
   "itemLabel": {"type": "literal", "value": "Q5"}}]}})";

inline const char* kWikidataItem = R"({"head": {"vars": ["p", "v", "vLabel", "unit"]}, "results": {"bindings": [
  {"p": {"type": "literal", "value": "film"}, "v": {"type": "uri", "value": "http://www.wikidata.org/entity/Q11424"}},
  {"p": {"type": "literal", "value": "label"}, "v": {"xml:lang": "de", "type": "literal", "value": "Matrix"}},
  {"p": {"type": "literal", "value": "description"}, "v": {"xml:lang": "de", "type": "literal", "value": "Film von 1999"}},
  {"p": {"type": "literal", "value": "P577"}, "v": {"type": "literal", "value": "1999-06-17T00:00:00Z"}},
  {"p": {"type": "literal", "value": "P577"}, "v": {"type": "literal", "value": "1999-03-31T00:00:00Z"}},
  {"p": {"type": "literal", "value": "P2047"}, "v": {"datatype": "http://www.w3.org/2001/XMLSchema#decimal", "type": "literal", "value": "+136"},
   "unit": {"type": "uri", "value": "http://www.wikidata.org/entity/Q7727"}},
  {"p": {"type": "literal", "value": "P1981"}, "v": {"type": "uri", "value": "http://www.wikidata.org/entity/Q20986053"},
   "vLabel": {"xml:lang": "de", "type": "literal", "value": "FSK 16"}},
  {"p": {"type": "literal", "value": "P57"}, "v": {"type": "uri", "value": "http://www.wikidata.org/entity/Q9545711"},
   "vLabel": {"xml:lang": "de", "type": "literal", "value": "Lana Wachowski"}},
  {"p": {"type": "literal", "value": "P161"}, "v": {"type": "uri", "value": "http://www.wikidata.org/entity/Q43416"},
   "vLabel": {"xml:lang": "de", "type": "literal", "value": "Keanu Reeves"}},
  {"p": {"type": "literal", "value": "P161"}, "v": {"type": "uri", "value": "http://www.wikidata.org/entity/Q999"},
   "vLabel": {"type": "literal", "value": "Q999"}},
  {"p": {"type": "literal", "value": "P136"}, "v": {"type": "uri", "value": "http://www.wikidata.org/entity/Q188473"},
   "vLabel": {"xml:lang": "de", "type": "literal", "value": "Actionfilm"}},
  {"p": {"type": "literal", "value": "P136"}, "v": {"type": "uri", "value": "http://www.wikidata.org/entity/Q471839"},
   "vLabel": {"xml:lang": "de", "type": "literal", "value": "Science-Fiction-Film"}}]}})";

inline const char* kWikidataEmpty = R"({"head": {"vars": ["item"]}, "results": {"bindings": []}})";

inline const char* kEanMatrix = R"({"code": "OK", "total": 1, "offset": 0, "items": [
  {"ean": "5051890011234", "title": "Matrix [Blu-ray] Special Edition", "brand": "Warner"}]})";
inline const char* kEanUnknown = R"({"code": "OK", "total": 0, "offset": 0, "items": []})";

// How a server misbehaves.
enum class Fault {
    kNone,
    kKeyRefused,    // 401 with TMDb's error object
    kRateLimited,   // 429 with Retry-After: retryAfter
    kServerError,   // 500
    kInvalidJson,   // 200 with a broken body
    kEndless,       // 200 with a body that never ends
    kNeverAnswers,  // accepts and waits
};

class FakeDatabases {
public:
    std::atomic<Fault> tmdbFault{Fault::kNone};
    std::atomic<Fault> wikidataFault{Fault::kNone};
    std::atomic<int> retryAfter{1};
    std::atomic<int> faultsLeft{1000};  // faults answered before answering well
    std::atomic<bool> stop{false};
    LoopbackHttp server;

    FakeDatabases() {
        server.http.Get("/3/search/movie", [this](const httplib::Request& req, httplib::Response& res) {
            if (Misbehave(tmdbFault, res)) return;
            const std::string q = req.get_param_value("query");
            res.set_content(q == "Matrix" ? kSearchMatrix
                            : q.find("Fr\xC3\xA4ulein") == 0 ? kSearchFraeulein
                                                               : kSearchEmpty,
                            "application/json");
        });
        server.http.Get(R"(/3/movie/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
            if (Misbehave(tmdbFault, res)) return;
            const std::string id = req.matches[1];
            const bool english = req.get_param_value("language") == "en-US";
            if (id == "603") res.set_content(kMatrixDetails, "application/json");
            else if (id == "4711") res.set_content(english ? kFraeuleinEnglish : kFraeuleinDetails, "application/json");
            else {
                res.status = 404;
                res.set_content(R"({"status_code": 34, "status_message": "not found", "success": false})",
                                "application/json");
            }
        });
        server.http.Get("/sparql", [this](const httplib::Request& req, httplib::Response& res) {
            if (Misbehave(wikidataFault, res)) return;
            const std::string q = req.get_param_value("query");
            const bool search = q.find("EntitySearch") != std::string::npos;
            const bool matrix = q.find("\"Matrix\"") != std::string::npos || q.find("wd:Q83495") != std::string::npos;
            res.set_content(!matrix ? kWikidataEmpty : search ? kWikidataSearch : kWikidataItem,
                            "application/sparql-results+json");
        });
        server.http.Get("/ean/lookup", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_param_value("upc") == "5051890011234" ? kEanMatrix : kEanUnknown,
                            "application/json");
        });
        server.http.Get(R"(/img/(w342|w780)/matrix\.jpg)", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string("\xFF\xD8\xFF\xE0", 4) + std::string(req.matches[1]) + " poster", "image/jpeg");
        });
        server.Start();
    }
    ~FakeDatabases() {
        stop = true;
        server.Stop();
    }

    std::string TmdbUrl() const { return server.Base() + "/3"; }
    std::string ImageUrl() const { return server.Base() + "/img"; }
    std::string WikidataUrl() const { return server.Base() + "/sparql"; }
    std::string EanUrl() const { return server.Base() + "/ean/lookup"; }

    // The settings lines that point every database here.
    std::string IniLines(const std::string& sources, const std::string& key = "0123456789abcdef0123456789abcdef") const {
        return "OnlineSources=" + sources + "\r\nTmdbKey=" + key + "\r\nTmdbUrl=" + TmdbUrl() +
               "\r\nTmdbImageUrl=" + ImageUrl() + "\r\nWikidataUrl=" + WikidataUrl() + "\r\nEanUrl=" + EanUrl() +
               "\r\n";
    }

private:
    bool Misbehave(const std::atomic<Fault>& fault, httplib::Response& res) {
        Fault f = fault.load();
        if (f == Fault::kNone || faultsLeft.fetch_sub(1) <= 0) return false;
        switch (f) {
            case Fault::kKeyRefused:
                res.status = 401;
                res.set_content(R"({"status_code": 7, "status_message": "Invalid API key: You must be granted a valid key.", "success": false})",
                                "application/json");
                return true;
            case Fault::kRateLimited:
                res.status = 429;
                res.set_header("Retry-After", std::to_string(retryAfter.load()));
                res.set_content(R"({"status_code": 25, "status_message": "Your request count is over the allowed limit."})",
                                "application/json");
                return true;
            case Fault::kServerError:
                res.status = 500;
                res.set_content("Internal Server Error", "text/plain");
                return true;
            case Fault::kInvalidJson:
                res.set_content(R"({"page": 1, "results": [{"id": 603, "title": "Matr)", "application/json");
                return true;
            case Fault::kEndless:
                res.set_chunked_content_provider("application/json", [this](size_t, httplib::DataSink& sink) {
                    static const std::string block(64 * 1024, ' ');
                    if (stop) return false;
                    return sink.write(block.data(), block.size());
                });
                return true;
            case Fault::kNeverAnswers:
                for (int i = 0; i < 300 && !stop; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
                res.status = 500;
                return true;
            case Fault::kNone:
                break;
        }
        return false;
    }
};

}  // namespace fake

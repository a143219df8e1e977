#pragma once
// A small film database that speaks the online protocol over real HTTP, served
// from the sample catalogue shipped in tools/sample_data. Used by the
// command-line server program and, in-process on an ephemeral port, by tests.
// Kept in one header so any test program can embed it with cpp-httplib alone.
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/codepage.h"

namespace sample {

struct Film {
    int uid = 0;
    std::string title, originalTitle, country, ean;  // Windows-1252
    int year = 0, minutes = 0, fsk = 0, mediatype = 0;
    std::vector<std::string> genres, directors, actors, audio;
    std::string description;
    bool cover = false;
};

inline std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

inline std::vector<std::string> SplitList(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::stringstream in(s);
    std::string piece;
    while (std::getline(in, piece, sep)) {
        piece = Trim(piece);
        if (!piece.empty()) out.push_back(piece);
    }
    return out;
}

// The catalogue file (UTF-8): blocks of "Key: value" lines, one block per film,
// blocks separated by blank lines, "#" starts a comment line.
inline std::vector<Film> ParseCatalogue(const std::string& utf8) {
    std::vector<Film> films;
    Film f;
    bool any = false;
    auto flush = [&] {
        if (any && f.uid > 0) films.push_back(f);
        f = Film();
        any = false;
    };
    std::stringstream in(utf8);
    std::string line;
    while (std::getline(in, line)) {
        std::string t = Trim(line);
        if (t.empty()) {
            flush();
            continue;
        }
        if (t[0] == '#') continue;
        size_t colon = t.find(':');
        if (colon == std::string::npos) continue;
        std::string key = Trim(t.substr(0, colon));
        std::string value = Utf8ToCp1252(Trim(t.substr(colon + 1)));
        any = true;
        if (key == "UID") f.uid = std::atoi(value.c_str());
        else if (key == "Titel") f.title = value;
        else if (key == "Originaltitel") f.originalTitle = value;
        else if (key == "Land") f.country = value;
        else if (key == "Jahr") f.year = std::atoi(value.c_str());
        else if (key == "Laufzeit") f.minutes = std::atoi(value.c_str());
        else if (key == "FSK") f.fsk = std::atoi(value.c_str());
        else if (key == "Medium") f.mediatype = std::atoi(value.c_str());
        else if (key == "EAN") f.ean = value;
        else if (key == "Genre") f.genres = SplitList(value, ',');
        else if (key == "Regie") f.directors = SplitList(value, ',');
        else if (key == "Darsteller") f.actors = SplitList(value, ',');
        else if (key == "Ton") f.audio = SplitList(value, ';');
        else if (key == "Cover") f.cover = value == "ja";
        else if (key == "Inhalt") f.description += (f.description.empty() ? "" : "\n") + value;
    }
    flush();
    return films;
}

// Text as the service writes it: markup characters as entities.
inline std::string Escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#039;"; break;
        default: out += c;
        }
    }
    return out;
}

inline std::string Join(const std::vector<std::string>& list, const std::string& sep) {
    std::string out;
    for (size_t i = 0; i < list.size(); ++i) out += (i ? sep : "") + list[i];
    return out;
}

inline std::string UrlEncode(const std::string& s) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        if (std::isalnum(c) && c < 0x80) out += static_cast<char>(c);
        else if (c == '-' || c == '_' || c == '.' || c == '~') out += static_cast<char>(c);
        else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

class Server {
public:
    // dataFolder holds "catalogue.txt" and the folder "covers".
    explicit Server(std::filesystem::path dataFolder) : folder_(std::move(dataFolder)) {
        std::ifstream in(folder_ / "catalogue.txt", std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        films_ = ParseCatalogue(all.str());
        // Every search compares with every title, every get looks up a UID.
        lowerTitles_.reserve(films_.size());
        for (size_t i = 0; i < films_.size(); ++i) {
            lowerTitles_.push_back(Cp1252ToLower(films_[i].title));
            byUid_.emplace(films_[i].uid, i);
        }
        Routes();
        // The library's default also sets SO_REUSEPORT, with which a second
        // server on the same port starts silently and takes half the requests.
        http_.set_socket_options([](socket_t sock) {
            int yes = 1;
            setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        });
    }
    ~Server() { Stop(); }

    const std::vector<Film>& Films() const { return films_; }
    bool Loaded() const { return !films_.empty(); }

    // Binds host:port (port 0: any free port) and serves on a background
    // thread; returns the bound port, or -1.
    int Start(const std::string& host = "127.0.0.1", int port = 0) {
        host_ = host;
        port_ = port == 0 ? http_.bind_to_any_port(host) : (http_.bind_to_port(host, port) ? port : -1);
        if (port_ < 0) return -1;
        thread_ = std::thread([this] { http_.listen_after_bind(); });
        // A stop before the loop runs would be lost and leave the thread in accept().
        while (!http_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return port_;
    }
    // Binds host:port without serving yet; false when the port is taken.
    bool Bind(const std::string& host, int port) {
        host_ = host;
        port_ = port;
        return http_.bind_to_port(host, port);
    }
    // Serves on the calling thread until Stop, after Bind.
    bool Serve() { return http_.listen_after_bind(); }
    void Stop() {
        http_.stop();
        if (thread_.joinable()) thread_.join();
    }
    int Port() const { return port_; }
    std::string BaseUrl() const { return "http://" + host_ + ":" + std::to_string(port_); }
    int Requests() const { return requests_.load(); }

    const Film* FindUid(int uid) const {
        auto it = byUid_.find(uid);  // the first film with that UID
        return it == byUid_.end() ? nullptr : &films_[it->second];
    }
    // Title substring (letter case ignored) or exact EAN.
    std::vector<const Film*> Search(const std::string& q) const {
        std::vector<const Film*> out;
        std::string needle = Cp1252ToLower(q);
        if (needle.empty()) return out;
        for (size_t i = 0; i < films_.size(); ++i)
            if (films_[i].ean == q || lowerTitles_[i].find(needle) != std::string::npos) out.push_back(&films_[i]);
        return out;
    }

    std::string SearchBody(const std::string& q) const {
        std::string b = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<DVDDB>\n";
        for (const Film* f : Search(q)) {
            b += "<DVD>\n";
            b += "<UID>" + std::to_string(f->uid) + "</UID>\n";
            b += "<Filmtitel>" + Escape(f->title) + "</Filmtitel>\n";
            b += "<Herstellungsjahr>" + std::to_string(f->year) + "</Herstellungsjahr>\n";
            b += "<Laufzeit>" + std::to_string(f->minutes) + "</Laufzeit>\n";
            if (f->cover) b += "<Coverlink>" + CoverUrl(*f, false) + "</Coverlink>\n";
            b += "<EANCodeRetail>" + f->ean + "</EANCodeRetail>\n";
            b += "<mediatype>" + std::to_string(f->mediatype) + "</mediatype>\n";
            b += "</DVD>\n";
        }
        return b + "</DVDDB>\n";
    }

    std::string GetBody(int uid) const {
        std::string b = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<DVDDB>\n";
        if (const Film* f = FindUid(uid)) {
            b += "<DVD>\n";
            b += "<UID>" + std::to_string(f->uid) + "</UID>\n";
            b += "<Filmtitel>" + Escape(f->title) + "</Filmtitel>\n";
            b += "<InfoLink>" + BaseUrl() + "/film/" + std::to_string(f->uid) + "</InfoLink>\n";
            b += "<Originaltitel>" + Escape(f->originalTitle) + "</Originaltitel>\n";
            b += "<Herstellungsland>" + f->country + "</Herstellungsland>\n";
            b += "<Herstellungsjahr>" + std::to_string(f->year) + "</Herstellungsjahr>\n";
            b += "<FSK>" + std::to_string(f->fsk) + "</FSK>\n";
            b += "<Laufzeit>" + std::to_string(f->minutes) + "</Laufzeit>\n";
            b += "<Genre>" + Escape(Join(f->genres, ", ")) + "</Genre>\n";
            b += "<Regie>" + Escape(Join(f->directors, ", ")) + "</Regie>\n";
            b += "<Darsteller>" + Escape(Join(f->actors, ", ")) + "</Darsteller>\n";
            b += "<Tonformate>" + Escape(Join(f->audio, ", ")) + "</Tonformate>\n";
            if (f->cover) {
                b += "<Coverlink>" + CoverUrl(*f, false) + "</Coverlink>\n";
                b += "<Coverlinkbig>" + CoverUrl(*f, true) + "</Coverlinkbig>\n";
            }
            b += "<EANCodeRetail>" + f->ean + "</EANCodeRetail>\n";
            b += "<mediatype>" + std::to_string(f->mediatype) + "</mediatype>\n";
            // Descriptions with several paragraphs continue over lines.
            std::vector<std::string> lines;
            std::stringstream in(f->description);
            for (std::string l; std::getline(in, l);) lines.push_back(Escape(l));
            if (lines.size() <= 1) {
                b += "<Filminhalt>" + (lines.empty() ? "" : lines[0]) + "</Filminhalt>\n";
            } else {
                b += "<Filminhalt>" + lines[0] + "\n";
                for (size_t i = 1; i + 1 < lines.size(); ++i) b += lines[i] + "\n";
                b += lines.back() + "</Filminhalt>\n";
            }
            b += "</DVD>\n";
        }
        return b + "</DVDDB>\n";
    }

private:
    std::string CoverUrl(const Film& f, bool large) const {
        return BaseUrl() + "/covers/" + (large ? "xxl" : "dvd") + std::to_string(f.uid) + ".jpg";
    }

    void Routes() {
        const char* kText = "text/xml; charset=windows-1252";
        http_.set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
            ++requests_;
            return httplib::Server::HandlerResponse::Unhandled;
        });
        http_.Get("/partner/kranholt/xml.php", [this, kText](const httplib::Request& req,
                                                            httplib::Response& res) {
            std::string a = req.get_param_value("a");
            if (a == "src") {
                res.set_content(SearchBody(req.get_param_value("q")), kText);
            } else if (a == "get") {
                res.set_content(GetBody(std::atoi(req.get_param_value("uid").c_str())), kText);
            } else {
                res.status = 400;
                res.set_content("unknown request", "text/plain");
            }
            res.set_header("Cache-Control", "no-store");
        });
        http_.Get(R"(/covers/((dvd|xxl)[0-9]+\.jpg))", [this](const httplib::Request& req,
                                                              httplib::Response& res) {
            std::ifstream in(folder_ / "covers" / req.matches[1].str(), std::ios::binary);
            if (!in) {
                res.status = 404;
                res.set_content("no such cover", "text/plain");
                return;
            }
            std::stringstream all;
            all << in.rdbuf();
            res.set_content(all.str(), "image/jpeg");
        });
        // The shop link leads to a search of the shop for the EAN, else the title.
        http_.Get("/dvdshopping.php", [](const httplib::Request& req, httplib::Response& res) {
            std::string ean = req.get_param_value("ean");
            std::string key = !ean.empty() ? ean : req.get_param_value("title");
            res.set_redirect("/shop?q=" + UrlEncode(key));
        });
        http_.Get("/shop", [this](const httplib::Request& req, httplib::Response& res) {
            std::string q = req.get_param_value("q");
            std::string html = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Film-Shop"
                               "</title></head><body><h1>Suche: " + Cp1252ToUtf8(Escape(q)) + "</h1><ul>";
            for (const Film* f : Search(q))
                html += "<li>" + Cp1252ToUtf8(Escape(f->title)) + " (" + std::to_string(f->year) +
                        "), EAN " + f->ean + "</li>";
            html += "</ul></body></html>";
            res.set_content(html, "text/html; charset=utf-8");
        });
    }

    std::filesystem::path folder_;
    std::vector<Film> films_;
    std::vector<std::string> lowerTitles_;          // of films_, in its order
    std::unordered_map<int, size_t> byUid_;         // UID -> first film with it
    httplib::Server http_;
    std::thread thread_;
    std::string host_ = "127.0.0.1";
    int port_ = -1;
    std::atomic<int> requests_{0};
};

// The sample data shipped with the sources, named by the build (a path taken
// from __FILE__ would depend on how the compiler was called).
inline std::filesystem::path SourceDataFolder() { return CINARO_SAMPLE_DATA_DIR; }

}  // namespace sample

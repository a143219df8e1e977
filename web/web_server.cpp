/*
 * Serves the catalogue over HTTP with cpp-httplib: HTML pages, row fragments, covers, thumbnails,
 * assets and a JSON API. Every request first passes the pre-routing handler, which sets security
 * headers, refuses methods other than GET and HEAD, applies the per-address rate limit and checks
 * the key from the address or cookie; only then do routes run. Each route takes the current
 * WebCatalogue snapshot and renders it through the HTML or JSON functions. Bind must precede Run,
 * which serves until Stop.
 */
#include "web/web_server.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "app/folders.h"
#include "web/rate_limiter.h"
#include "web/thumbnails.h"
#include "web/web_assets.h"
#include "web/web_catalogue.h"
#include "web/web_html.h"
#include "web/web_json.h"
#include "web/web_key.h"

namespace {

constexpr const char* kCookie = "cinaro_key";
// Scripts, styles, images and fetches come only from this server, media also from blob: addresses,
// and no page may frame these.
constexpr const char* kPolicy =
    "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self'; connect-src 'self'; "
    "media-src 'self' blob:; form-action 'self'; base-uri 'none'; frame-ancestors 'none'";
// 32u << 20 is 32 MiB, the cap for reading one cover file.
constexpr size_t kCoverCap = 32u << 20;

// Only one to nine decimal digits are accepted, so stoi never overflows an int (999999999 at
// most); signs, spaces, letters or a missing parameter give the fallback.
int IntParam(const httplib::Request& req, const char* name, int fallback) {
    if (!req.has_param(name)) return fallback;
    const std::string v = req.get_param_value(name);
    if (v.empty() || v.size() > 9 || v.find_first_not_of("0123456789") != std::string::npos) return fallback;
    return std::stoi(v);
}

// Missing slot parameters become -1, meaning no filter; the query keeps its first 200 bytes, and
// only verliehen=1 turns the loan filter on.
WebFilter FilterOf(const httplib::Request& req) {
    WebFilter f;
    f.query = req.get_param_value("q").substr(0, 200);
    f.genre = IntParam(req, "genre", -1);
    f.medium = IntParam(req, "medium", -1);
    f.owner = IntParam(req, "besitzer", -1);
    f.location = IntParam(req, "lagerort", -1);
    f.lentOnly = req.get_param_value("verliehen") == "1";
    return f;
}

// Matches the name only at the header's start or after a space or semicolon, so a cookie whose
// name merely ends in it is skipped; the value runs to the next ';' or the end. No match gives an
// empty string, which SameKey never accepts.
std::string CookieKey(const httplib::Request& req) {
    const std::string cookies = req.get_header_value("Cookie");
    const std::string name = std::string(kCookie) + "=";
    size_t at = 0;
    while ((at = cookies.find(name, at)) != std::string::npos) {
        if (at == 0 || cookies[at - 1] == ' ' || cookies[at - 1] == ';') {
            size_t start = at + name.size();
            return cookies.substr(start, cookies.find(';', start) - start);
        }
        at += name.size();
    }
    return std::string();
}

void Send(httplib::Response& res, int status, const std::string& body, const char* type) {
    res.status = status;
    res.set_content(body, type);
}

const WebLinks kServed{true};

}  // namespace

// The limiter allows each client bursts of four times its steady rate.
WebServer::WebServer(std::string key, double requestsPerSecond)
    : key_(std::move(key)),
      server_(std::make_unique<httplib::Server>()),
      catalogue_(std::make_unique<WebCatalogue>()),
      thumbs_(std::make_unique<ThumbnailCache>()),
      limiter_(std::make_unique<RateLimiter>(4 * requestsPerSecond, requestsPerSecond)) {
    // A pool wider than the machine: a few clients that stall on their
    // requests (until the read time-out) leave threads for the others.
    server_->new_task_queue = [] { return new httplib::ThreadPool(24); };
    server_->set_read_timeout(5, 0);
    server_->set_write_timeout(10, 0);
    server_->set_keep_alive_timeout(5);
    server_->set_keep_alive_max_count(100);
    server_->set_payload_max_length(4096);
    Routes();
}

WebServer::~WebServer() = default;

// Port 0 lets the system choose; port_ then holds the port bind_to_any_port returned, and a
// non-positive result reports failure.
bool WebServer::Bind(const std::string& address, int port) {
    if (port == 0) {
        port_ = server_->bind_to_any_port(address);
        return port_ > 0;
    }
    if (!server_->bind_to_port(address, port)) return false;
    port_ = port;
    return true;
}

bool WebServer::Run() { return server_->listen_after_bind(); }
void WebServer::Stop() { server_->stop(); }
void WebServer::Prepare() { catalogue_->Current(); }

void WebServer::Routes() {
    httplib::Server& s = *server_;
    // Order matters: headers first, so refusals carry them too; the method check before the
    // limiter, so refused methods use up no allowance; the limiter before the key check, so
    // requests with wrong keys count as well. A correct key in the address sets a one-year
    // (31536000 s) HttpOnly, SameSite=Strict cookie; otherwise the cookie must match, else 401.
    // Unhandled lets routing continue.
    s.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        res.set_header("Content-Security-Policy", kPolicy);
        res.set_header("X-Content-Type-Options", "nosniff");
        res.set_header("Referrer-Policy", "no-referrer");
        res.set_header("X-Frame-Options", "DENY");
        if (req.method != "GET" && req.method != "HEAD") {
            res.set_header("Allow", "GET, HEAD");
            Send(res, 405, "Nur GET und HEAD.\n", "text/plain; charset=utf-8");
            return httplib::Server::HandlerResponse::Handled;
        }
        if (!limiter_->Allow(req.remote_addr)) {
            res.set_header("Retry-After", "1");
            Send(res, 429, "Zu viele Anfragen.\n", "text/plain; charset=utf-8");
            return httplib::Server::HandlerResponse::Handled;
        }
        const std::string given = req.get_param_value("key");
        if (SameKey(given, key_)) {
            res.set_header("Set-Cookie",
                           std::string(kCookie) + "=" + key_ + "; Path=/; HttpOnly; SameSite=Strict; Max-Age=31536000");
        } else if (!SameKey(CookieKey(req), key_)) {
            Send(res, 401, "Zugriff nur mit Schl\u00fcssel.\n", "text/plain; charset=utf-8");
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // Fills only empty 404 bodies, so the film route's own HTML page for a missing film is kept.
    s.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (res.status == 404 && res.body.empty()) Send(res, 404, "Nicht gefunden.\n", "text/plain; charset=utf-8");
    });

    s.Get("/", [this](const httplib::Request& req, httplib::Response& res) {
        auto snap = catalogue_->Current();
        size_t offset = static_cast<size_t>(IntParam(req, "ab", 0));
        res.set_header("Cache-Control", "no-store");
        Send(res, 200, RenderListPage(*snap, FilterOf(req), offset, kWebPageSize, kServed), "text/html; charset=utf-8");
    });
    // Returns just the rows of one slice: X-Anzahl is the selection's size and X-Weiter the offset
    // after these rows, equal to X-Anzahl when none remain. An offset past the end gives an empty
    // body.
    s.Get("/rows", [this](const httplib::Request& req, httplib::Response& res) {
        auto snap = catalogue_->Current();
        std::vector<const WebFilm*> films = snap->Select(FilterOf(req));
        size_t offset = std::min(films.size(), static_cast<size_t>(IntParam(req, "ab", 0)));
        size_t end = std::min(films.size(), offset + kWebPageSize);
        res.set_header("X-Anzahl", std::to_string(films.size()));
        res.set_header("X-Weiter", std::to_string(end));
        res.set_header("Cache-Control", "no-store");
        Send(res, 200, RenderFilmRows(films, offset, end, kServed), "text/html; charset=utf-8");
    });
    // The pattern allows at most nine digits, so stoi cannot overflow here or in the other
    // numbered routes.
    s.Get(R"(/film/(\d{1,9}))", [this](const httplib::Request& req, httplib::Response& res) {
        auto snap = catalogue_->Current();
        const WebFilm* f = snap->Find(std::stoi(req.matches[1]));
        if (!f) {
            Send(res, 404, RenderMessagePage("Nicht gefunden", "Diesen Film gibt es nicht (mehr).", kServed),
                 "text/html; charset=utf-8");
            return;
        }
        // Both flags come from whether CoverFileFor returns a path; the large cover is looked up
        // as xxl<onlineId>.jpg only for a positive onlineId.
        bool cover = !CoverFileFor(PicturePath(""), f->cover).empty();
        bool large = f->onlineId > 0 &&
                     !CoverFileFor(LargeCoverPath(""), "xxl" + std::to_string(f->onlineId) + ".jpg").empty();
        res.set_header("Cache-Control", "no-store");
        Send(res, 200, RenderFilmPage(*f, kServed, cover, large), "text/html; charset=utf-8");
    });
    s.Get("/habe", [this](const httplib::Request& req, httplib::Response& res) {
        auto snap = catalogue_->Current();
        res.set_header("Cache-Control", "no-store");
        Send(res, 200, RenderHavePage(*snap, req.get_param_value("q").substr(0, 200), kServed),
             "text/html; charset=utf-8");
    });
    // Always answers 200: an unknown film, no cover path or no thumbnail from the cache sends the
    // no-cover SVG instead.
    s.Get(R"(/thumb/(\d{1,9}))", [this](const httplib::Request& req, httplib::Response& res) {
        auto snap = catalogue_->Current();
        const WebFilm* f = snap->Find(std::stoi(req.matches[1]));
        std::string path = f ? CoverFileFor(PicturePath(""), f->cover) : std::string();
        std::shared_ptr<const std::string> thumb = path.empty() ? nullptr : thumbs_->Get(path);
        res.set_header("Cache-Control", "private, max-age=3600");
        if (thumb) Send(res, 200, *thumb, "image/jpeg");
        else Send(res, 200, std::string(WebNoCoverPicture()), "image/svg+xml");
    });
    // gross=1 tries the large cover first and falls back to the normal one; a missing film, no
    // path or a failed ReadFileCapped gives 404.
    s.Get(R"(/cover/(\d{1,9}))", [this](const httplib::Request& req, httplib::Response& res) {
        auto snap = catalogue_->Current();
        const WebFilm* f = snap->Find(std::stoi(req.matches[1]));
        std::string path;
        if (f && req.get_param_value("gross") == "1" && f->onlineId > 0)
            path = CoverFileFor(LargeCoverPath(""), "xxl" + std::to_string(f->onlineId) + ".jpg");
        if (f && path.empty()) path = CoverFileFor(PicturePath(""), f->cover);
        std::string bytes;
        if (path.empty() || !ReadFileCapped(path, kCoverCap, bytes)) {
            Send(res, 404, "Kein Cover.\n", "text/plain; charset=utf-8");
            return;
        }
        res.set_header("Cache-Control", "private, max-age=3600");
        Send(res, 200, bytes, "image/jpeg");
    });
    s.Get("/favicon.ico", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
    s.Get("/app.css", [](const httplib::Request&, httplib::Response& res) {
        Send(res, 200, std::string(WebStyleSheet()), "text/css; charset=utf-8");
    });
    s.Get("/app.js", [](const httplib::Request&, httplib::Response& res) {
        Send(res, 200, std::string(WebScript()), "text/javascript; charset=utf-8");
    });

    // The JSON API: the same data for other programs.
    auto json = [](httplib::Response& res, int status, const nlohmann::json& body) {
        res.set_header("Cache-Control", "no-store");
        Send(res, status, body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), "application/json; charset=utf-8");
    };
    // anzahl defaults to 50 and is clamped to 1..500; ab defaults to 0, and FilmPageJson clamps it
    // to the selection.
    auto page = [this, json](const httplib::Request& req, httplib::Response& res, const WebFilter& filter) {
        auto snap = catalogue_->Current();
        std::vector<const WebFilm*> films = snap->Select(filter);
        size_t offset = static_cast<size_t>(IntParam(req, "ab", 0));
        size_t limit = static_cast<size_t>(std::clamp(IntParam(req, "anzahl", 50), 1, 500));
        json(res, 200, FilmPageJson(films, offset, limit));
    };
    s.Get("/api/films", [page](const httplib::Request& req, httplib::Response& res) { page(req, res, FilterOf(req)); });
    // Only the query filters here; category parameters are ignored.
    s.Get("/api/search", [page](const httplib::Request& req, httplib::Response& res) {
        WebFilter f;
        f.query = req.get_param_value("q").substr(0, 200);
        page(req, res, f);
    });
    s.Get(R"(/api/film/(\d{1,9}))", [this, json](const httplib::Request& req, httplib::Response& res) {
        auto snap = catalogue_->Current();
        const WebFilm* f = snap->Find(std::stoi(req.matches[1]));
        if (!f) json(res, 404, nlohmann::json{{"fehler", "Film nicht gefunden"}});
        else json(res, 200, FilmJson(*f, true));
    });
    // Every hit in the short form, without paging; habe tells whether there are any.
    s.Get("/api/habe", [this, json](const httplib::Request& req, httplib::Response& res) {
        auto snap = catalogue_->Current();
        std::vector<const WebFilm*> hits = snap->HaveI(req.get_param_value("q").substr(0, 200));
        nlohmann::json list = nlohmann::json::array();
        for (const WebFilm* f : hits) list.push_back(FilmJson(*f, false));
        json(res, 200, nlohmann::json{{"habe", !hits.empty()}, {"filme", list}});
    });
    s.Get("/api/kategorien", [this, json](const httplib::Request&, httplib::Response& res) {
        json(res, 200, CategoriesJson(*catalogue_->Current()));
    });
}

std::string WebAddress(const std::string& bindAddress, int port, const std::string& key) {
    std::string host = bindAddress;
    if (host.empty() || host == "0.0.0.0" || host == "::") {
        host = "127.0.0.1";
        ifaddrs* list = nullptr;
        if (getifaddrs(&list) == 0) {
            for (ifaddrs* a = list; a; a = a->ifa_next) {
                if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET) continue;
                char text[INET_ADDRSTRLEN];
                auto* in = reinterpret_cast<sockaddr_in*>(a->ifa_addr);
                if ((ntohl(in->sin_addr.s_addr) >> 24) == 127) continue;
                if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) {
                    host = text;
                    break;
                }
            }
            freeifaddrs(list);
        }
    }
    // IPv6 literals need brackets before the port, so "::1" becomes "[::1]".
    if (host.find(':') != std::string::npos) host = "[" + host + "]";
    return "http://" + host + ":" + std::to_string(port) + "/?key=" + key;
}

// The web catalogue on the generated collection (10 000 films, 20 000 people,
// 2 000 real JPEG covers): the snapshot read at start and after a change, the
// first list page and a search as the server answers them over loopback HTTP,
// and what the first page costs a phone to load (bytes of page, style,
// script and the thumbnails of its rows).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <httplib.h>
#include <random>
#include <regex>
#include <thread>

#include "bench/generated_collection.h"
#include "bench/real_covers.h"
#include "web/web_catalogue.h"
#include "web/web_html.h"
#include "web/web_key.h"
#include "web/thumbnails.h"
#include "web/web_server.h"

namespace fs = std::filesystem;

namespace {

struct Served {
    fs::path folder = bench::MakeTempFolder("cinaro-bench-web-");
    std::unique_ptr<WebServer> server;
    std::thread thread;
    std::string key;

    Served() {
        std::mt19937 rng(42);
        bench::WriteGeneratedProgramFolder(folder, rng);
        bench::WriteRealCovers(folder);
        fs::current_path(folder);
        key = WebKey();
        // The measuring client asks far faster than any phone.
        server = std::make_unique<WebServer>(key, 1e6);
        server->Bind("127.0.0.1", 0);
        server->Prepare();
        thread = std::thread([this] { server->Run(); });
    }
    ~Served() {
        server->Stop();
        thread.join();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    httplib::Client Client() const { return httplib::Client("127.0.0.1", server->Port()); }
    std::string Keyed(const std::string& path) const {
        return path + (path.find('?') == std::string::npos ? "?" : "&") + "key=" + key;
    }
};

Served& TheServer() {
    static Served served;
    return served;
}

void BM_SnapshotRead(benchmark::State& state) {
    TheServer();
    for (auto _ : state) benchmark::DoNotOptimize(ReadWebSnapshot());
}
BENCHMARK(BM_SnapshotRead)->Unit(benchmark::kMillisecond);

void BM_FirstListPageRender(benchmark::State& state) {
    TheServer();
    auto snap = ReadWebSnapshot();
    for (auto _ : state) benchmark::DoNotOptimize(RenderListPage(*snap, WebFilter{}, 0, kWebPageSize, WebLinks{true}));
}
BENCHMARK(BM_FirstListPageRender)->Unit(benchmark::kMillisecond);

void BM_FirstListPageOverHttp(benchmark::State& state) {
    Served& s = TheServer();
    auto client = s.Client();
    size_t html = 0;
    for (auto _ : state) {
        auto r = client.Get(s.Keyed("/").c_str());
        if (!r || r->status != 200) state.SkipWithError("no page");
        html = r ? r->body.size() : 0;
    }
    // What the phone loads for the first page: page, style, script, the rows' thumbnails.
    auto page = client.Get(s.Keyed("/").c_str());
    size_t total = page->body.size() + client.Get(s.Keyed("/app.css").c_str())->body.size() +
                   client.Get(s.Keyed("/app.js").c_str())->body.size();
    std::regex thumb("src=\"(/thumb/[0-9]+)\"");
    size_t thumbs = 0;
    for (std::sregex_iterator it(page->body.begin(), page->body.end(), thumb), end; it != end; ++it) {
        total += client.Get(s.Keyed((*it)[1]).c_str())->body.size();
        ++thumbs;
    }
    state.counters["html_KB"] = static_cast<double>(html) / 1024;
    state.counters["first_page_KB"] = static_cast<double>(total) / 1024;
    state.counters["thumbs"] = static_cast<double>(thumbs);
}
BENCHMARK(BM_FirstListPageOverHttp)->Unit(benchmark::kMillisecond);

void BM_SearchKeystrokeOverHttp(benchmark::State& state) {
    Served& s = TheServer();
    auto client = s.Client();
    const char* queries[] = {"a", "an", "ann", "anna", "e", "er"};
    size_t i = 0;
    for (auto _ : state) {
        auto r = client.Get(s.Keyed(std::string("/rows?q=") + queries[i++ % 6]).c_str());
        if (!r || r->status != 200) state.SkipWithError("no rows");
    }
}
BENCHMARK(BM_SearchKeystrokeOverHttp)->Unit(benchmark::kMillisecond);

void BM_ThumbnailCold(benchmark::State& state) {
    Served& s = TheServer();
    std::string jpeg;
    ReadFileCapped("bilder/dvd7.jpg", 1 << 20, jpeg);
    std::string out;
    for (auto _ : state) MakeJpegThumbnail(jpeg, kThumbWidth, kThumbHeight, out);
    state.counters["thumb_bytes"] = static_cast<double>(out.size());
    (void)s;
}
BENCHMARK(BM_ThumbnailCold)->Unit(benchmark::kMicrosecond);

}  // namespace

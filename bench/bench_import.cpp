// The film import end to end: titles looked up in a film database on a
// loopback port, the films appended, cast members created, covers stored, and
// everything made durable as the run goes. 50 titles the database knows (with
// a cover, two directors and four actors each) and 450 it does not (stored by
// title only).
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_port.h"
#include "bench/generated_collection.h"
#include "exchange/import_engine.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kKnown = "Bekannter Film ";

// A whole JPEG by its structure: start, frame header, a scan of about 30 KB, end.
std::string Cover(std::mt19937& rng) {
    std::string b = "\xFF\xD8\xFF\xE0" + std::string("\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 16);
    b += std::string("\xFF\xC0\x00\x0B\x08\x00\xAA\x00\x78\x01\x01\x11\x00", 13);
    b += std::string("\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00", 10);
    for (int i = 0; i < 30000; ++i) b += static_cast<char>(rng() % 0xFF);  // never 0xFF
    return b + "\xFF\xD9";
}

struct Setup {
    fs::path root = bench::MakeTempFolder("cinaro-bench-import-");
    httplib::Server http;
    std::thread thread;
    std::string base, cover;
    std::vector<std::string> titles;

    Setup() {
        bench::MakeProgramFolder(root);
        fs::current_path(root);
        std::mt19937 rng(42);
        cover = Cover(rng);
        http.Get("/partner/kranholt/xml.php", [this](const httplib::Request& req, httplib::Response& res) {
            std::string b = "<DVDDB>\n";
            const std::string q = req.get_param_value("q");
            if (req.get_param_value("a") == "src" && q.rfind(kKnown, 0) == 0) {
                b += "<DVD>\n<UID>" + q.substr(std::string(kKnown).size()) + "</UID>\n<Filmtitel>" + q +
                     "</Filmtitel>\n</DVD>\n";
            } else if (req.get_param_value("a") == "get") {
                const std::string uid = req.get_param_value("uid");
                b += "<DVD>\n<UID>" + uid + "</UID>\n<Filmtitel>" + kKnown + uid + "</Filmtitel>\n";
                b += "<Regie>Regisseurin " + uid + ", Regisseur " + uid + "</Regie>\n";
                b += "<Darsteller>Anna " + uid + ", Bert " + uid + ", Carla " + uid + ", Dieter " + uid +
                     "</Darsteller>\n";
                b += "<Coverlink>" + base + "/c/" + uid + ".jpg</Coverlink>\n</DVD>\n";
            }
            res.set_content(b + "</DVDDB>\n", "text/xml");
        });
        http.Get(R"(/c/\d+\.jpg)", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(cover, "image/jpeg");
        });
        const int port = http.bind_to_any_port("127.0.0.1");
        base = "http://127.0.0.1:" + std::to_string(port);
        thread = std::thread([this] { http.listen_after_bind(); });
        while (!http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        for (int i = 1; i <= 50; ++i) titles.push_back(kKnown + std::to_string(i));
        for (int i = 0; titles.size() < 500; ++i) titles.push_back("Unbekannter Film " + std::to_string(i));
    }
    ~Setup() {
        http.stop();
        if (thread.joinable()) thread.join();
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // An empty catalogue and picture folder before each run.
    void Empty() {
        std::error_code ec;
        for (const char* name : {"film.dat", "darsteller.dat"}) fs::remove(root / "daten" / name, ec);
        for (const auto& e : fs::directory_iterator(root / "bilder", ec)) fs::remove(e.path(), ec);
    }
};

Setup& TheSetup() {
    static bench::BenchPort port;
    SetUiPort(&port);
    static Setup setup;
    return setup;
}

void BM_Import500Titles(benchmark::State& state) {
    Setup& s = TheSetup();
    for (auto _ : state) {
        state.PauseTiming();
        s.Empty();
        state.ResumeTiming();
        CImportRun run;
        run.Start(s.titles, nullptr, nullptr, s.base);
        run.Join();
        if (run.Added() != 500 || run.FoundOnline() != 50 || run.StorageFailed())
            state.SkipWithError("import incomplete");
    }
    state.counters["films"] = 500;
}
BENCHMARK(BM_Import500Titles)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

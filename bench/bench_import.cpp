// The film import end to end: titles looked up in the sample film database on
// a loopback port, the films appended, cast members created, covers stored,
// and everything made durable as the run goes. 50 titles the database knows
// (with covers and cast) and 450 it does not (stored by title only).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_port.h"
#include "bench/generated_collection.h"
#include "exchange/import_engine.h"
#include "tools/sample_server/sample_server.h"

namespace fs = std::filesystem;

namespace {

struct Setup {
    fs::path root = bench::MakeTempFolder("cinaro-bench-import-");
    sample::Server server{sample::SourceDataFolder()};
    std::vector<std::string> titles;

    Setup() {
        bench::MakeProgramFolder(root);
        fs::current_path(root);
        server.Start();
        for (const sample::Film& f : server.Films()) {
            if (titles.size() == 50) break;
            titles.push_back(f.title);
        }
        for (int i = 0; titles.size() < 500; ++i) titles.push_back("Unbekannter Film " + std::to_string(i));
    }
    ~Setup() {
        server.Stop();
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
        run.Start(s.titles, nullptr, nullptr, s.server.BaseUrl());
        run.Join();
        if (run.Added() != 500 || run.StorageFailed())
            state.SkipWithError("import incomplete");
    }
    state.counters["films"] = 500;
}
BENCHMARK(BM_Import500Titles)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

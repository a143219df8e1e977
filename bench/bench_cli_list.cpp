// `cinaro-cli list` as a user runs it: the whole process (start, the cast
// register, the film file, rows, sort, CSV text) on the generated collection,
// measured from outside by the CPU time, page faults and peak memory the child
// process used. Then the same work in phases inside this process, to show
// where the time goes.
//
// The collection is generated into a temporary folder at BenchScale()
// (CINARO_BENCH_FILMS=N). A folder written before by cinaro-bench-folder can be
// named in CINARO_BENCH_LIST_FOLDER instead (100 000 films take a minute to
// generate); CINARO_BENCH_CLI names another cinaro-cli to compare against.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "bench/generated_collection.h"
#include "catalogue/cast.h"
#include "catalogue/film.h"
#include "catalogue/film_list.h"
#include "exchange/csv_export.h"
#include "platform/codepage.h"
#include "storage/record_file.h"

namespace {

struct ListFolder {
    std::filesystem::path root;
    bool owned = false;
    ListFolder() {
        if (const char* given = std::getenv("CINARO_BENCH_LIST_FOLDER")) {
            root = given;
        } else {
            root = bench::MakeTempFolder("cinaro-bench-list-");
            owned = true;
            std::mt19937 rng(42);
            bench::WriteGeneratedProgramFolder(root, rng);
        }
        std::filesystem::current_path(root);
    }
    ~ListFolder() {
        std::error_code ec;
        if (owned) std::filesystem::remove_all(root, ec);
    }
};

ListFolder& TheFolder() {
    static ListFolder folder;
    return folder;
}

std::string CliBinary() {
    const char* given = std::getenv("CINARO_BENCH_CLI");
    return given ? given : CINARO_CLI_BINARY;
}

// One run of `cinaro-cli --dir FOLDER list` with its output into /dev/null;
// the child's resource use, or false when it failed.
bool RunList(const std::filesystem::path& folder, rusage& usage) {
    const std::string binary = CliBinary(), dir = folder.string();
    pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        int devnull = open("/dev/null", O_WRONLY);
        if (devnull < 0 || dup2(devnull, 1) < 0) _exit(127);
        execl(binary.c_str(), binary.c_str(), "--dir", dir.c_str(), "list", "--format", "csv",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    if (wait4(pid, &status, 0, &usage) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double Seconds(const timeval& t) { return double(t.tv_sec) + 1e-6 * double(t.tv_usec); }

// The time shown is the child's CPU time (user and system).
void BM_CliListProcess(benchmark::State& state) {
    const std::filesystem::path folder = TheFolder().root;
    double user = 0, system = 0, faults = 0, peak = 0;
    for (auto _ : state) {
        rusage usage{};
        if (!RunList(folder, usage)) {
            state.SkipWithError("cinaro-cli list failed");
            break;
        }
        state.SetIterationTime(Seconds(usage.ru_utime) + Seconds(usage.ru_stime));
        user += Seconds(usage.ru_utime);
        system += Seconds(usage.ru_stime);
        faults += double(usage.ru_minflt + usage.ru_majflt);
        peak = std::max(peak, double(usage.ru_maxrss) / 1024.0);
    }
    const double runs = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["user_ms"] = 1000 * user / runs;
    state.counters["sys_ms"] = 1000 * system / runs;
    state.counters["page_faults"] = faults / runs;
    state.counters["peak_MB"] = peak;
    CFilm film;
    state.counters["films"] = film.GetFile() ? film.GetFile()->RecordCount() : 0;
}
BENCHMARK(BM_CliListProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The phases of the same work inside this process. Each repeats its part alone.
void BM_ListPhaseWalkFilmFile(benchmark::State& state) {
    TheFolder();
    for (auto _ : state) {
        CFilm film;
        int n = 0;
        while (film.Next()) ++n;
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_ListPhaseWalkFilmFile)->Unit(benchmark::kMillisecond);

void BM_ListPhaseCastRegister(benchmark::State& state) {
    TheFolder();
    for (auto _ : state) benchmark::DoNotOptimize(CastCache(true).Count());
}
BENCHMARK(BM_ListPhaseCastRegister)->Unit(benchmark::kMillisecond);

// Walk, cells and the sort by the first column, as the tool builds its default
// columns (first lines only).
void BM_ListPhaseFillAndSort(benchmark::State& state) {
    TheFolder();
    CastCache();
    for (auto _ : state) {
        FilmList list;
        list.firstLinesOnly = true;
        list.columns = ShownColumnsFromSettings(kModeAll);
        benchmark::DoNotOptimize(list.FillList());
    }
}
BENCHMARK(BM_ListPhaseFillAndSort)->Unit(benchmark::kMillisecond);

void BM_ListPhaseCsvText(benchmark::State& state) {
    TheFolder();
    CastCache();
    FilmList list;
    list.firstLinesOnly = true;
    list.columns = ShownColumnsFromSettings(kModeAll);
    list.FillList();
    for (auto _ : state) {
        std::string csv = CsvDocument(list.Headers(), list.rows.size(),
                                      [&](size_t i) -> const CsvRow& { return list.rows[i].cells; });
        benchmark::DoNotOptimize(Cp1252ToUtf8(csv).size());
    }
}
BENCHMARK(BM_ListPhaseCsvText)->Unit(benchmark::kMillisecond);

}  // namespace

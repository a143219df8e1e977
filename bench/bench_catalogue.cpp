// Filling the film list from a generated collection of 10 000 films (10 cast
// references, 3 genres and 2 languages each) over a register of 20 000
// people, against walking the same film file without building rows.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "bench/generated_collection.h"
#include "catalogue/cast.h"
#include "catalogue/film.h"
#include "catalogue/film_list.h"

namespace {

// A program folder with the generated collection, made the current directory
// before anything asks for the program folder.
struct Collection {
    std::filesystem::path root = bench::MakeTempFolder("cinaro-bench-");
    Collection() {
        bench::MakeProgramFolder(root);
        std::filesystem::current_path(root);
        std::mt19937 rng(42);
        bench::WriteGeneratedCollection(root, rng);
    }
    ~Collection() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

Collection& TheCollection() {
    static Collection collection;
    return collection;
}

void BM_WalkFilmFile(benchmark::State& state) {
    TheCollection();
    for (auto _ : state) {
        CFilm film;
        int n = 0;
        while (film.Next()) ++n;
        if (n != bench::BenchScale().films) state.SkipWithError("wrong film count");
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_WalkFilmFile)->Unit(benchmark::kMillisecond);

void BM_FillListAllFilms(benchmark::State& state) {
    TheCollection();
    CastCache();  // built once per process, as in the program
    FilmList list;
    list.mode = kModeAll;
    list.columns = {0, 2, 3, 4, 5, 6, 7, 8, 15};  // the defaults plus 2, 6, 7 and 8
    for (auto _ : state) {
        int rows = list.FillList();
        if (rows != bench::BenchScale().films) state.SkipWithError("wrong row count");
        benchmark::DoNotOptimize(list.rows.data());
    }
}
BENCHMARK(BM_FillListAllFilms)->Unit(benchmark::kMillisecond);

}  // namespace

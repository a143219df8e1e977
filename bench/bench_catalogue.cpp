// Filling the film list from a generated collection of 10 000 films (10 cast
// references, 3 genres and 2 languages each) over a register of 20 000
// people, against walking the same film file without building rows.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "catalogue/cast.h"
#include "catalogue/film.h"
#include "catalogue/film_list.h"
#include "storage/archive.h"

namespace {

constexpr int kFilms = 10000;
constexpr int kPeople = 20000;

template <class Record>
void WriteImage(std::string& file, Record& record) {
    CArchive ar(Record::kRecordSize);
    record.Serialize(ar);
    file.append(reinterpret_cast<const char*>(ar.Data()), Record::kRecordSize);
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

std::string Word(std::mt19937& rng) {
    static const char* const kWords[] = {"Nacht", "Stadt", "Herz", "Spiel", "Reise", "Zeit",
                                         "Sturm", "Liebe", "Feuer", "Stern", "Meer", "Traum"};
    return kWords[rng() % 12];
}

// A program folder with the generated collection, made the current directory
// before anything asks for the program folder.
struct Collection {
    std::filesystem::path root;
    Collection() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "cinaro-bench-XXXXXX").string();
        root = mkdtemp(tmpl.data());
        for (const char* d : {"daten", "bilder", "xxl", "handbuch"})
            std::filesystem::create_directory(root / d);
        std::filesystem::current_path(root);

        std::mt19937 rng(42);
        std::string people;
        for (int i = 1; i <= kPeople; ++i) {
            CDarsteller p;
            p.Belegt = 1;
            p.Nummer = i;
            p.Extern = i;
            p.Typ = i % 10 == 0 ? 0 : 1;
            p.SetName(Word(rng) + " " + Word(rng) + "mann " + std::to_string(i));
            WriteImage(people, p);
        }
        WriteFile(root / "daten" / "darsteller.dat", people);

        std::string films;
        for (int i = 1; i <= kFilms; ++i) {
            CFilm f;
            f.Belegt = 1;
            f.Nummer = i;
            f.Extern = i;
            f.SetTitel(Word(rng) + " der " + Word(rng) + " " + std::to_string(rng() % 1000));
            f.Jahrgang = 1950 + static_cast<int>(rng() % 70);
            f.Laufzeit = static_cast<int>(rng() % 180);
            f.FSK = static_cast<int>(rng() % 6);
            for (int g = 0; g < 3; ++g) f.SetGenre(static_cast<int>(rng() % 33), true);
            for (int l = 0; l < 2; ++l) f.SetSprache(static_cast<int>(rng() % 12), true);
            for (int c = 0; c < 10; ++c) f.SetDarsteller(c, 1 + static_cast<int>(rng() % kPeople));
            f.Bewertung = static_cast<int>(rng() % 6);
            WriteImage(films, f);
        }
        WriteFile(root / "daten" / "film.dat", films);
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
        if (n != kFilms) state.SkipWithError("wrong film count");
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
        if (rows != kFilms) state.SkipWithError("wrong row count");
        benchmark::DoNotOptimize(list.rows.data());
    }
}
BENCHMARK(BM_FillListAllFilms)->Unit(benchmark::kMillisecond);

}  // namespace

// The collection the benchmarks measure: a register of 20 000 cast members and
// 10 000 films, drawn from a seeded generator so every run sees the same data.
// CINARO_BENCH_FILMS=N in the environment makes it N films and 2N people (the
// 100 000-film folder: CINARO_BENCH_FILMS=100000); the first 10 000 films and
// 20 000 people are then the same as in the default collection only in kind.
#pragma once

#include <filesystem>
#include <functional>
#include <random>
#include <string>

namespace bench {

constexpr int kFilms = 10000;
constexpr int kPeople = 20000;

// The size the benchmarks run at: kFilms and kPeople unless CINARO_BENCH_FILMS
// names another number of films (people are twice as many).
struct Scale {
    int films = kFilms;
    int people = kPeople;
};
Scale BenchScale();

// The record images of daten/darsteller.dat and daten/film.dat.
struct CollectionFiles {
    std::string darsteller;
    std::string film;
};

// Writes daten/darsteller.dat and daten/film.dat below programFolder (daten/
// must exist) and returns their bytes. Every film has a title, a description of
// 60 words, the cover name "dvd<N>.jpg", year, running time, age rating,
// rating, 3 genres, 2 languages and 10 references into the register. Draws
// from rng, which the caller may go on using for further files.
CollectionFiles WriteGeneratedCollection(const std::filesystem::path& programFolder, std::mt19937& rng,
                                         Scale scale = BenchScale());

// A file that looks and compresses like a JPEG photograph of about `size`
// bytes: a JFIF head and quantisation tables followed by pseudo-random
// entropy-coded data with byte stuffing.
std::string JpegLike(std::mt19937& rng, size_t size);

constexpr int kCovers = 2000;

// The whole program folder the backup measurements use: the subfolders, the
// collection above, a settings file and kCovers covers of 20-60 KB in bilder/.
// Calls `keep` with the bytes of every file written, in the order written.
void WriteGeneratedProgramFolder(const std::filesystem::path& programFolder, std::mt19937& rng,
                                 const std::function<void(std::string)>& keep = {},
                                 Scale scale = BenchScale());

// A fresh folder below the system's temporary folder, named prefix plus a
// unique suffix. Aborts when none can be made.
std::filesystem::path MakeTempFolder(const std::string& prefix);

// The program folder's subfolders daten, bilder, xxl and handbuch.
void MakeProgramFolder(const std::filesystem::path& folder);

// CPU seconds of every thread of this process so far.
double ProcessCpuSeconds();
// A memory figure of /proc/self/status in megabytes: "VmRSS" (resident now) or
// "VmHWM" (the most resident so far); 0 when it cannot be read.
double StatusMegabytes(const std::string& key);

// Aborts when the file cannot be written in full: a benchmark over missing
// data would report figures that mean nothing.
void WriteWholeFile(const std::filesystem::path& path, const std::string& bytes);

}  // namespace bench

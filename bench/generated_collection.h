// The collection the benchmarks measure: a register of 20 000 cast members and
// 10 000 films, drawn from a seeded generator so every run sees the same data.
#pragma once

#include <filesystem>
#include <functional>
#include <random>
#include <string>

namespace bench {

constexpr int kFilms = 10000;
constexpr int kPeople = 20000;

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
CollectionFiles WriteGeneratedCollection(const std::filesystem::path& programFolder, std::mt19937& rng);

// A file that looks and compresses like a JPEG photograph of about `size`
// bytes: a JFIF head and quantisation tables followed by pseudo-random
// entropy-coded data with byte stuffing.
std::string JpegLike(std::mt19937& rng, size_t size);

constexpr int kCovers = 2000;

// The whole program folder the backup measurements use: the subfolders, the
// collection above, a settings file and kCovers covers of 20-60 KB in bilder/.
// Calls `keep` with the bytes of every file written, in the order written.
void WriteGeneratedProgramFolder(const std::filesystem::path& programFolder, std::mt19937& rng,
                                 const std::function<void(std::string)>& keep = {});

// A fresh folder below the system's temporary folder, named prefix plus a
// unique suffix. Aborts when none can be made.
std::filesystem::path MakeTempFolder(const std::string& prefix);

// The program folder's subfolders daten, bilder, xxl and handbuch.
void MakeProgramFolder(const std::filesystem::path& folder);

// Aborts when the file cannot be written in full: a benchmark over missing
// data would report figures that mean nothing.
void WriteWholeFile(const std::filesystem::path& path, const std::string& bytes);

}  // namespace bench

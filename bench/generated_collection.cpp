/*
 * Builds a benchmark collection that is the same on every run for a given seed: cast and film
 * records are serialised through CArchive into fixed-size images, appended to byte strings and
 * written whole into daten/, and covers are made as JPEG-like byte strings in bilder/. The one rng
 * passed by reference is drawn in a fixed order (people, then films, then cover sizes and bytes),
 * so the same seed always gives the same files. WriteGeneratedProgramFolder makes the subfolders
 * before writing, which WriteGeneratedCollection needs. The remaining helpers make temporary
 * folders and read this process's CPU time and memory for the benchmarks' counters.
 */
#include "bench/generated_collection.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "catalogue/cast.h"
#include "catalogue/film.h"
#include "storage/archive.h"

namespace bench {
namespace {

// Each record fills exactly kRecordSize bytes, so record N (counting from 1) starts at byte (N-1)
// * kRecordSize.
template <class Record>
void AppendImage(std::string& file, Record& record) {
    CArchive ar(Record::kRecordSize);
    record.Serialize(ar);
    file.append(reinterpret_cast<const char*>(ar.Data()), Record::kRecordSize);
}

std::string Word(std::mt19937& rng) {
    static const char* const kWords[] = {"Nacht", "Stadt", "Herz", "Spiel", "Reise", "Zeit",
                                         "Sturm", "Liebe", "Feuer", "Stern", "Meer", "Traum"};
    return kWords[rng() % 12];
}

// A value in [0, n); n must be positive, since n = 0 would divide by zero.
int Below(std::mt19937& rng, int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); }

}  // namespace

Scale BenchScale() {
    Scale scale;
    if (const char* films = std::getenv("CINARO_BENCH_FILMS")) {
        // atoi gives 0 for text that is no number, which the check below turns into an abort;
        // "5000" gives 5000 films and 10 000 people.
        const int n = std::atoi(films);
        if (n <= 0) {
            std::fprintf(stderr, "CINARO_BENCH_FILMS=%s is no number of films\n", films);
            std::abort();
        }
        scale.films = n;
        scale.people = 2 * n;
    }
    return scale;
}

CollectionFiles WriteGeneratedCollection(const std::filesystem::path& programFolder, std::mt19937& rng,
                                         Scale scale) {
    CollectionFiles files;
    // Reserving the final size up front keeps the string from growing again while the records are
    // appended.
    files.darsteller.reserve(std::size_t(scale.people) * CDarsteller::kRecordSize);
    files.film.reserve(std::size_t(scale.films) * CFilm::kRecordSize);
    for (int i = 1; i <= scale.people; ++i) {
        CDarsteller p;
        p.Belegt = 1;
        p.Nummer = i;
        p.Extern = i;
        // Every tenth person gets Typ 0, all the others Typ 1.
        p.Typ = i % 10 == 0 ? 0 : 1;
        p.SetName(Word(rng) + " " + Word(rng) + "mann " + std::to_string(i));
        AppendImage(files.darsteller, p);
    }
    for (int i = 1; i <= scale.films; ++i) {
        CFilm f;
        f.Belegt = 1;
        f.Nummer = i;
        f.Extern = i;
        f.SetTitel(Word(rng) + " der " + Word(rng) + " " + std::to_string(rng() % 1000));
        std::string text;
        // 60 words, with every twelfth ending in ".\r\n", so the text forms five lines of twelve
        // words.
        for (int w = 0; w < 60; ++w) text += Word(rng) + (w % 12 == 11 ? ".\r\n" : " ");
        f.SetBeschreibung(text);
        // Names run up to the film count, but only kCovers files are written, so only films 1 to
        // 2000 have a file in bilder/.
        f.SetCover("dvd" + std::to_string(i) + ".jpg");
        f.Jahrgang = 1950 + Below(rng, 70);
        f.Laufzeit = Below(rng, 180);
        f.FSK = Below(rng, 6);
        for (int g = 0; g < 3; ++g) f.SetGenre(Below(rng, 33), true);
        for (int l = 0; l < 2; ++l) f.SetSprache(Below(rng, 12), true);
        // References fall in 1..people, the same range as the Nummer values given to the people
        // above.
        for (int c = 0; c < 10; ++c) f.SetDarsteller(c, 1 + Below(rng, scale.people));
        f.Bewertung = Below(rng, 6);
        AppendImage(files.film, f);
    }
    WriteWholeFile(programFolder / "daten" / "darsteller.dat", files.darsteller);
    WriteWholeFile(programFolder / "daten" / "film.dat", files.film);
    return files;
}

std::string JpegLike(std::mt19937& rng, size_t size) {
    std::string s("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 20);
    s += std::string("\xFF\xDB\x00\x43\x00", 5);
    for (int i = 0; i < 64; ++i) s += static_cast<char>(2 + i / 3);
    s += std::string("\xFF\xC0\x00\x11\x08\x01\x40\x00\xE0\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 19);
    s += std::string("\xFF\xDA\x00\x0C\x03\x01\x00\x02\x11\x03\x11\x00\x3F\x00", 14);
    // The loop stops two bytes short of size to leave room for the end marker, but a stuffed byte
    // can overshoot by one: for size 20000 the result is 20000 or 20001 bytes.
    while (s.size() + 2 < size) {
        unsigned char c = static_cast<unsigned char>(rng());
        s += static_cast<char>(c);
        // In JPEG entropy-coded data, a 0xFF must be followed by a zero byte so that it is not
        // read as a marker.
        if (c == 0xFF) s += '\0';
    }
    s += "\xFF\xD9";
    return s;
}

void WriteGeneratedProgramFolder(const std::filesystem::path& programFolder, std::mt19937& rng,
                                 const std::function<void(std::string)>& keep, Scale scale) {
    MakeProgramFolder(programFolder);
    CollectionFiles files = WriteGeneratedCollection(programFolder, rng, scale);
    auto add = [&](const std::filesystem::path& path, std::string bytes) {
        WriteWholeFile(path, bytes);
        // The bytes are written first and only then moved to keep, so the callback takes ownership
        // of a copy that is already on disk.
        if (keep) keep(std::move(bytes));
    };
    if (keep) {
        keep(std::move(files.darsteller));
        keep(std::move(files.film));
    }
    add(programFolder / "daten" / "cinaro.ini", "[GLOBAL]\r\nFarbe=1\r\nListePage=0\r\n");
    // Sizes range from 20000 to 60000 bytes (20000 + 0..40000).
    for (int i = 1; i <= kCovers; ++i)
        add(programFolder / "bilder" / ("dvd" + std::to_string(i) + ".jpg"), JpegLike(rng, 20000 + rng() % 40001));
}

std::filesystem::path MakeTempFolder(const std::string& prefix) {
    std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
    if (!mkdtemp(tmpl.data())) {
        std::perror(tmpl.c_str());
        std::abort();
    }
    return tmpl;
}

void MakeProgramFolder(const std::filesystem::path& folder) {
    // create_directories also creates folder itself and does not fail when a folder already
    // exists.
    for (const char* d : {"daten", "bilder", "xxl", "handbuch"}) std::filesystem::create_directories(folder / d);
}

double ProcessCpuSeconds() {
    struct rusage u;
    getrusage(RUSAGE_SELF, &u);
    // User plus system time: 1 s 500000 µs of user time and 0 s 250000 µs of system time give
    // 1.75.
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + 1e-6 * double(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}

double StatusMegabytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key + ":", 0) == 0) return std::stod(line.substr(key.size() + 1)) / 1024.0;
    return 0;
}

void WriteWholeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // A failing fclose also counts, because buffered bytes are only flushed to the file at that
    // point.
    if (f && std::fclose(f) != 0) ok = false;
    if (!ok) {
        std::perror(path.c_str());
        std::abort();
    }
}

}  // namespace bench

// Moving in a whole collection: a generated Tellico file of 10 000 films
// (each with 3 genres, 2 languages, a director and 5 actors out of 20 000
// people, a description of 60 words and a loan for every tenth) is taken over
// into an empty program folder. Reports the time and the process's peak
// resident memory before and after the take-over.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "app/ui_port.h"
#include "bench/generated_collection.h"
#include "catalogue/cast.h"
#include "catalogue/category_lists.h"
#include "exchange/collection_import.h"

namespace fs = std::filesystem;

namespace {

// Reads the process's high-water mark of resident memory, which never falls. A value taken before
// a run is therefore the peak so far, not the memory in use at that moment.
double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;  // kilobytes on Linux
}

// Pools for random picks. Each is indexed with rng() modulo its size, so every entry can come up,
// and repeats within a film are possible.
const char* const kGenres[] = {"Drama", "Komödie", "Thriller", "Western", "Science Fiction", "Horror",
                               "Film noir", "Heimatfilm", "Dokumentation", "Animation"};
const char* const kLanguages[] = {"German", "English", "French", "Italian", "Spanish", "Japanese"};
const char* const kMedia[] = {"DVD", "Blu-ray", "VHS"};
const char* const kSyllables[] = {"ka", "ro", "mi", "len", "sa", "tor", "bel", "un", "ge", "fa", "li", "mü"};

// Joins randomly chosen syllables; for example, 3 syllables could give "ka" + "len" + "mü".
std::string Word(std::mt19937& rng, int syllables) {
    std::string w;
    for (int i = 0; i < syllables; ++i) w += kSyllables[rng() % std::size(kSyllables)];
    return w;
}

// Seeded by n, so the same n always gives the same name. The trailing number keeps names distinct
// even when the syllables collide.
std::string Person(int n) {
    std::mt19937 rng(n);
    std::string first = Word(rng, 2), last = Word(rng, 3);
    // Every syllable starts with an ASCII lowercase letter, so subtracting 32 turns that first
    // byte into its capital.
    first[0] = char(first[0] - 32);
    last[0] = char(last[0] - 32);
    return first + " " + last + " " + std::to_string(n);
}

// A Tellico video collection in the shape Tellico writes it.
void WriteTellico(const fs::path& path, int films) {
    // A fixed seed makes the generated file the same on every run.
    std::mt19937 rng(7);
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE tellico PUBLIC \"-//Robby Stephenson/DTD Tellico "
        "V11.0//EN\" \"http://periapsis.org/tellico/dtd/v11/tellico.dtd\">\n<tellico "
        "xmlns=\"http://periapsis.org/tellico/\" syntaxVersion=\"11\">\n <collection title=\"Filme\" type=\"3\">\n";
    // Borrowers are gathered apart because they are written after all entries, inside one
    // borrowers element.
    std::string borrowers;
    for (int i = 1; i <= films; ++i) {
        xml += "  <entry id=\"" + std::to_string(i) + "\">\n   <title>" + Word(rng, 3) + " " + Word(rng, 2) + " " +
               std::to_string(i) + "</title>\n   <year>" + std::to_string(1930 + int(rng() % 90)) +
               "</year>\n   <medium>" + kMedia[rng() % 3] + "</medium>\n   <genres>";
        for (int g = 0; g < 3; ++g) xml += std::string("<genre>") + kGenres[rng() % std::size(kGenres)] + "</genre>";
        xml += "</genres>\n   <languages>";
        for (int l = 0; l < 2; ++l)
            xml += std::string("<language>") + kLanguages[rng() % std::size(kLanguages)] + "</language>";
        // People are drawn from numbers 0 to 19999, so the same director or actor recurs across
        // films and at most 20 000 distinct people exist.
        xml += "</languages>\n   <directors><director>" + Person(int(rng() % 20000)) + "</director></directors>\n";
        xml += "   <casts>";
        for (int a = 0; a < 5; ++a)
            xml += "<cast><column>" + Person(int(rng() % 20000)) + "</column><column>" + Word(rng, 2) +
                   "</column></cast>";
        xml += "</casts>\n   <running-time>" + std::to_string(70 + int(rng() % 100)) + "</running-time>\n   <plot>";
        // The word with w % 12 == 11 is followed by an escaped line break instead of a blank,
        // giving 5 breaks in the 60-word plot.
        for (int w = 0; w < 60; ++w) xml += Word(rng, 1 + int(rng() % 3)) + (w % 12 == 11 ? "&lt;br/&gt;" : " ");
        xml += "</plot>\n   <rating>" + std::to_string(1 + int(rng() % 5)) + "</rating>\n";
        // Every tenth film is marked loaned and gets a borrower whose entryRef is that entry's id;
        // 10 000 films give 1 000 loans.
        if (i % 10 == 0) {
            xml += "   <loaned>true</loaned>\n";
            borrowers += "   <borrower uid=\"b" + std::to_string(i) + "\" name=\"" + Person(i) +
                         "\"><loan uid=\"l" + std::to_string(i) + "\" entryRef=\"" + std::to_string(i) +
                         "\" loanDate=\"2024-03-01\"/></borrower>\n";
        }
        xml += "  </entry>\n";
    }
    xml += "  <borrowers>\n" + borrowers + "  </borrowers>\n </collection>\n</tellico>\n";
    bench::WriteWholeFile(path, xml);
}

void BM_TakeOverTellico10000(benchmark::State& state) {
    // A storage error would end the run early; the check below reports it.
    QuietUiPort port;
    SetUiPort(&port);
    const fs::path root = bench::MakeTempFolder("cinaro-bench-collection-");
    const fs::path source = root / "sammlung.xml";
    WriteTellico(source, bench::kFilms);
    const double fileMegabytes = double(fs::file_size(source)) / (1 << 20);
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh program folder per run, so films stored by an earlier run never count towards
        // this one.
        const fs::path program = root / ("programm" + std::to_string(run++));
        bench::MakeProgramFolder(program);
        fs::current_path(program);
        // Both caches are reset because they may still hold lists and people from a previous
        // folder.
        ResetCategoryLists();
        ResetCastCache();
        const double before = PeakMegabytes();
        state.ResumeTiming();
        CollectionReport report;
        // A run passes only if the import succeeds and stores exactly kFilms films.
        if (!ImportCollection(source.string(), {}, report) || report.stored != bench::kFilms)
            state.SkipWithError("the take-over did not store every film");
        state.PauseTiming();
        state.counters["peak_rss_before_MB"] = before;
        state.counters["peak_rss_after_MB"] = PeakMegabytes();
        state.counters["people_created"] = report.castCreated;
        state.ResumeTiming();
    }
    state.counters["file_MB"] = fileMegabytes;
    state.counters["films"] = bench::kFilms;
    std::error_code ec;
    // The process leaves root before deleting it, since a folder inside root is still the current
    // directory.
    fs::current_path(root.parent_path(), ec);
    fs::remove_all(root, ec);
    SetUiPort(nullptr);
}
// A single timed take-over in wall-clock seconds, because the import dominates and is too slow to
// repeat.
BENCHMARK(BM_TakeOverTellico10000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

// Backup and restore throughput over a generated program folder (10 000 films,
// 20 000 cast members, 2 000 covers of 20-60 KB), and our LZ77 coder against
// zlib's deflate at level 6 and inflate on the same file contents.
//
// Covers are JPEG-like files: a JFIF head and quantisation tables followed by
// pseudo-random entropy-coded data with byte stuffing, which compresses about
// as badly as real photographs do.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/ui_port.h"
#include "catalogue/cast.h"
#include "catalogue/film.h"
#include "exchange/backup.h"
#include "exchange/backup_format.h"
#include "exchange/lz77.h"
#include "exchange/restore.h"
#include "storage/archive.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFilms = 10000;
constexpr int kPeople = 20000;
constexpr int kCovers = 2000;

class QuietPort : public UiPort {
public:
    int MessageBox(const std::string&, unsigned) override { return IDCANCEL; }
    int SystemMessageBox(const std::string& text, unsigned) override {
        std::fprintf(stderr, "%s\n", text.c_str());
        return IDCANCEL;
    }
    bool ChooseOpenFile(const std::string&, const std::string&, std::string&, std::string&) override {
        return false;
    }
    bool ChooseSaveFile(const std::string&, const std::string&, const std::string&, std::string&,
                        std::string&) override {
        return false;
    }
    bool ProgressBegin(int, bool) override { return true; }
    void ProgressStep(int) override {}
    void ProgressEnd() override {}
    void OpenWithShell(const std::string&) override {}
    void SendMail(const std::string&) override {}
};

template <class Record>
void AppendImage(std::string& file, Record& record) {
    CArchive ar(Record::kRecordSize);
    record.Serialize(ar);
    file.append(reinterpret_cast<const char*>(ar.Data()), Record::kRecordSize);
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

std::string Word(std::mt19937& rng) {
    static const char* const kWords[] = {"Nacht", "Stadt", "Herz", "Spiel", "Reise", "Zeit",
                                         "Sturm", "Liebe", "Feuer", "Stern", "Meer", "Traum"};
    return kWords[rng() % 12];
}

std::string JpegLike(std::mt19937& rng, size_t size) {
    std::string s("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 20);
    s += std::string("\xFF\xDB\x00\x43\x00", 5);
    for (int i = 0; i < 64; ++i) s += static_cast<char>(2 + i / 3);
    s += std::string("\xFF\xC0\x00\x11\x08\x01\x40\x00\xE0\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 19);
    s += std::string("\xFF\xDA\x00\x0C\x03\x01\x00\x02\x11\x03\x11\x00\x3F\x00", 14);
    while (s.size() + 2 < size) {
        unsigned char c = static_cast<unsigned char>(rng());
        s += static_cast<char>(c);
        if (c == 0xFF) s += '\0';
    }
    s += "\xFF\xD9";
    return s;
}

struct Collection {
    fs::path root, program, target, backup;
    std::vector<std::string> contents;  // every saved file, for the coder comparisons
    uint64_t total = 0;

    Collection() {
        std::string tmpl = (fs::temp_directory_path() / "cinaro-bench-backup-XXXXXX").string();
        root = mkdtemp(tmpl.data());
        program = root / "programm";
        target = root / "ziel";
        backup = root / "cinaro.bkp";
        for (const fs::path& p : {program, target})
            for (const char* d : {"daten", "bilder", "xxl", "handbuch"}) fs::create_directories(p / d);
        fs::current_path(program);

        std::mt19937 rng(42);
        std::string people;
        for (int i = 1; i <= kPeople; ++i) {
            CDarsteller p;
            p.Belegt = 1;
            p.Nummer = i;
            p.Extern = i;
            p.Typ = i % 10 == 0 ? 0 : 1;
            p.SetName(Word(rng) + " " + Word(rng) + "mann " + std::to_string(i));
            AppendImage(people, p);
        }
        Add(program / "daten" / "darsteller.dat", people);

        std::string films;
        for (int i = 1; i <= kFilms; ++i) {
            CFilm f;
            f.Belegt = 1;
            f.Nummer = i;
            f.Extern = i;
            f.SetTitel(Word(rng) + " der " + Word(rng) + " " + std::to_string(rng() % 1000));
            std::string text;
            for (int w = 0; w < 60; ++w) text += Word(rng) + (w % 12 == 11 ? ".\r\n" : " ");
            f.SetBeschreibung(text);
            f.SetCover("dvd" + std::to_string(i) + ".jpg");
            f.Jahrgang = 1950 + static_cast<int>(rng() % 70);
            f.Laufzeit = static_cast<int>(rng() % 180);
            f.FSK = static_cast<int>(rng() % 6);
            for (int g = 0; g < 3; ++g) f.SetGenre(static_cast<int>(rng() % 33), true);
            for (int c = 0; c < 10; ++c) f.SetDarsteller(c, 1 + static_cast<int>(rng() % kPeople));
            f.Bewertung = static_cast<int>(rng() % 6);
            AppendImage(films, f);
        }
        Add(program / "daten" / "film.dat", films);
        Add(program / "daten" / "cinaro.ini", "[GLOBAL]\r\nFarbe=1\r\nListePage=0\r\n");
        for (int i = 1; i <= kCovers; ++i)
            Add(program / "bilder" / ("dvd" + std::to_string(i) + ".jpg"),
                JpegLike(rng, 20000 + rng() % 40001));
    }
    ~Collection() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    void Add(const fs::path& path, std::string bytes) {
        WriteFile(path, bytes);
        total += bytes.size();
        contents.push_back(std::move(bytes));
    }
};

Collection& TheCollection() {
    static QuietPort port;
    SetUiPort(&port);
    static Collection collection;
    return collection;
}

void Report(benchmark::State& state, uint64_t bytes, uint64_t compressed) {
    state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
    state.counters["input_MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["compressed_MB"] = static_cast<double>(compressed) / 1e6;
    state.counters["ratio_pct"] = 100.0 * static_cast<double>(compressed) / static_cast<double>(bytes);
}

void BM_Backup(benchmark::State& state) {
    Collection& c = TheCollection();
    for (auto _ : state)
        if (!Backup(c.program.string(), c.backup.string(), kBackupVersion)) state.SkipWithError("backup failed");
    Report(state, c.total, fs::file_size(c.backup));
}
BENCHMARK(BM_Backup)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Restore(benchmark::State& state) {
    Collection& c = TheCollection();
    if (!fs::exists(c.backup)) Backup(c.program.string(), c.backup.string(), kBackupVersion);
    for (auto _ : state)
        if (!Restore(c.backup.string(), c.target.string(), ChecksumPolicy::Fail))
            state.SkipWithError("restore failed");
    Report(state, c.total, fs::file_size(c.backup));
}
BENCHMARK(BM_Restore)->Unit(benchmark::kMillisecond)->UseRealTime();

// The coders alone, file by file in memory, as the backup codes them.
void BM_Lz77Compress(benchmark::State& state) {
    Collection& c = TheCollection();
    uint64_t out = 0;
    for (auto _ : state) {
        out = 0;
        for (const std::string& file : c.contents) out += Lz77CompressBytes(file).size();
    }
    Report(state, c.total, out);
}
BENCHMARK(BM_Lz77Compress)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Lz77Decompress(benchmark::State& state) {
    Collection& c = TheCollection();
    std::vector<std::string> packed;
    uint64_t out = 0;
    for (const std::string& file : c.contents) {
        packed.push_back(Lz77CompressBytes(file));
        out += packed.back().size();
    }
    std::string plain;
    for (auto _ : state)
        for (const std::string& p : packed) {
            Lz77DecompressBytes(p, plain);
            benchmark::DoNotOptimize(plain.data());
        }
    Report(state, c.total, out);
}
BENCHMARK(BM_Lz77Decompress)->Unit(benchmark::kMillisecond)->UseRealTime();

std::string Deflate(const std::string& in) {
    uLongf size = compressBound(in.size());
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(in.data()), in.size(), 6);
    out.resize(size);
    return out;
}

void BM_ZlibDeflate6(benchmark::State& state) {
    Collection& c = TheCollection();
    uint64_t out = 0;
    for (auto _ : state) {
        out = 0;
        for (const std::string& file : c.contents) out += Deflate(file).size();
    }
    Report(state, c.total, out);
}
BENCHMARK(BM_ZlibDeflate6)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ZlibInflate(benchmark::State& state) {
    Collection& c = TheCollection();
    std::vector<std::string> packed;
    uint64_t out = 0;
    for (const std::string& file : c.contents) {
        packed.push_back(Deflate(file));
        out += packed.back().size();
    }
    std::string plain;
    for (auto _ : state)
        for (size_t i = 0; i < packed.size(); ++i) {
            plain.resize(c.contents[i].size());
            uLongf size = plain.size();
            uncompress(reinterpret_cast<Bytef*>(plain.data()), &size,
                       reinterpret_cast<const Bytef*>(packed[i].data()), packed[i].size());
            benchmark::DoNotOptimize(plain.data());
        }
    Report(state, c.total, out);
}
BENCHMARK(BM_ZlibInflate)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// Walking 10 000 records of 3600 bytes (a 36 MB file) with Next, against one
// raw read() of the same file into memory. Both read from the page cache.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/folders.h"
#include "app/ui_port.h"
#include "catalogue/record_files.h"
#include "storage/records.h"

namespace {

// The count of records the film file gets; the byte counts below take each record as 3600 bytes,
// so 10 000 records make 36 000 000 bytes per walk.
constexpr int kRecords = 10000;

// Rest is sized so that kHeaderSize plus Rest make the 3600 bytes per record that the byte counts
// assume; Clear and Serialize extend the base so Rest is zeroed and carried through the archive
// with the header.
class BenchRecord : public CDataSet {
public:
    char Rest[3600 - kHeaderSize];
    BenchRecord() { Clear(); }
    void Clear() override {
        CDataSet::Clear();
        std::memset(Rest, 0, sizeof Rest);
    }
    void Serialize(CArchive& ar) override {
        CDataSet::Serialize(ar);
        ar.Bytes(Rest, sizeof Rest);
    }
    CBase* GetFile() const override { return &CFilmBase::For<BenchRecord>(); }
};

// Quiet, but storage errors still show on standard error.
class BenchPort : public QuietUiPort {
public:
    int SystemMessageBox(const std::string& text, unsigned style) override {
        std::fprintf(stderr, "%s\n", text.c_str());
        return QuietUiPort::SystemMessageBox(text, style);
    }
};

// Installed by FilmFile before the file is opened, so storage errors while writing or walking
// reach standard error.
BenchPort g_port;

// A program folder in /tmp with a film file of kRecords records, made once.
const std::string& FilmFile() {
    // The lambda runs once, on the first call from any benchmark, so every benchmark reads the
    // same file and the writing is not timed.
    static const std::string path = [] {
        std::string tmpl = (std::filesystem::temp_directory_path() / "cinaro-bench-XXXXXX").string();
        // mkdtemp replaces the trailing XXXXXX in place, so tmpl then names the folder it made.
        if (!mkdtemp(tmpl.data())) std::abort();
        std::filesystem::create_directory(std::filesystem::path(tmpl) / "daten");
        // The working folder becomes the temporary one, so the relative daten folder below it is
        // the one the record file is opened in.
        std::filesystem::current_path(tmpl);
        SetUiPort(&g_port);
        CBase* base = BenchRecord().GetFile();
        base->Open();
        for (int i = 0; i < kRecords; ++i) {
            BenchRecord r;
            r.Belegt = 1;
            r.Dnr = i;
            r.Nummer = i + 1;
            r.Extern = i + 1;
            r.SetName("Film " + std::to_string(i));
            // Fills all but the last byte of Rest with one letter per record, so it stays
            // zero-terminated: record 27 gets 'b' (27 % 26 = 1).
            std::memset(r.Rest, 'a' + i % 26, sizeof r.Rest - 1);
            base->WriteRecord(r);
        }
        base->Close();
        // Removes the folder ProgramFolder() names at exit; the error_code overload keeps a failed
        // removal from throwing.
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(std::filesystem::path(ProgramFolder()), ec);
        });
        return base->FilePath();
    }();
    return path;
}

int Walk() {
    BenchRecord r;
    int n = 0;
    while (r.Next()) ++n;
    return n;
}

std::size_t RawRead(std::vector<char>& buffer) {
    int fd = ::open(FilmFile().c_str(), O_RDONLY);
    std::size_t done = 0;
    for (;;) {
        // read may return fewer bytes than asked, so it repeats; it stops at end of file, on
        // error, or once the buffer is full and the request shrinks to zero bytes.
        ssize_t n = ::read(fd, buffer.data() + done, buffer.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return done;
}

void BM_WalkNext(benchmark::State& state) {
    FilmFile();
    for (auto _ : state) {
        int n = Walk();
        if (n != kRecords) state.SkipWithError("walk lost records");
        benchmark::DoNotOptimize(n);
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(kRecords) * 3600);
}
BENCHMARK(BM_WalkNext)->Unit(benchmark::kMillisecond);

void BM_RawRead(benchmark::State& state) {
    FilmFile();
    // Exactly the file's size, so a complete read fills it and RawRead returns buffer.size().
    std::vector<char> buffer(std::size_t(kRecords) * 3600);
    for (auto _ : state) {
        std::size_t n = RawRead(buffer);
        if (n != buffer.size()) state.SkipWithError("short read");
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(buffer.size()));
}
BENCHMARK(BM_RawRead)->Unit(benchmark::kMillisecond);

// Both in one run, alternating, with the ratio as a counter.
void BM_WalkOverRawRatio(benchmark::State& state) {
    FilmFile();
    std::vector<char> buffer(std::size_t(kRecords) * 3600);
    using Clock = std::chrono::steady_clock;
    Clock::duration walk{}, raw{};
    for (auto _ : state) {
        // Each iteration runs the raw read first and then the walk over the same file, so both
        // meet the same page cache state.
        auto t0 = Clock::now();
        benchmark::DoNotOptimize(RawRead(buffer));
        auto t1 = Clock::now();
        benchmark::DoNotOptimize(Walk());
        auto t2 = Clock::now();
        raw += t1 - t0;
        walk += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["raw_ms"] = std::chrono::duration<double, std::milli>(raw).count() / n;
    state.counters["walk_ms"] = std::chrono::duration<double, std::milli>(walk).count() / n;
    // Total walk time over total raw time: 30 ms walking against 6 ms reading gives a ratio of 5.
    state.counters["ratio"] = std::chrono::duration<double>(walk).count() /
                              std::chrono::duration<double>(raw).count();
}
BENCHMARK(BM_WalkOverRawRatio)->Unit(benchmark::kMillisecond);

}  // namespace

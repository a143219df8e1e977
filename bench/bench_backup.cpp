// Backup and restore throughput over a generated program folder (10 000 films,
// 20 000 cast members, 2 000 covers of 20-60 KB), and our LZ77 coder against
// zlib's deflate at level 6 and inflate on the same file contents.
// Covers are JPEG-like files (bench/generated_collection.h) that compress
// about as badly as real photographs do.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/ui_port.h"
#include "bench/bench_port.h"
#include "bench/generated_collection.h"
#include "exchange/backup.h"
#include "exchange/backup_format.h"
#include "exchange/lz77.h"
#include "exchange/restore.h"
#include "platform/codepage.h"

namespace fs = std::filesystem;

namespace {

struct Collection {
    fs::path root = bench::MakeTempFolder("cinaro-bench-backup-");
    fs::path program = root / "programm", target = root / "ziel", backup = root / "cinaro.bkp";
    std::vector<std::string> contents;  // every saved file, for the coder comparisons
    uint64_t total = 0;

    Collection() {
        bench::MakeProgramFolder(target);
        std::mt19937 rng(42);
        bench::WriteGeneratedProgramFolder(program, rng, [this](std::string bytes) {
            total += bytes.size();
            contents.push_back(std::move(bytes));
        });
        fs::current_path(program);
    }
    ~Collection() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

Collection& TheCollection() {
    static bench::BenchPort port;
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

// CPU time of all the process's threads per input byte (the machine may be
// shared, so wall time says little) and the memory a run needs beyond what
// the process held before it (the peak is reset first; the collection's
// contents, kept for the coder comparisons, are not counted).
class CpuAndMemory {
public:
    CpuAndMemory() {
        std::FILE* f = std::fopen("/proc/self/clear_refs", "w");
        if (f) {
            std::fputs("5", f);  // resets the peak resident size
            std::fclose(f);
        }
        before_ = bench::StatusMegabytes("VmRSS");
        cpu_ = bench::ProcessCpuSeconds();
    }
    void Report(benchmark::State& state, uint64_t bytes) const {
        const double cpu = bench::ProcessCpuSeconds() - cpu_;
        state.counters["cpu_s"] = cpu / static_cast<double>(state.iterations());
        state.counters["cpu_ns_per_B"] = 1e9 * cpu / static_cast<double>(bytes * state.iterations());
        state.counters["extra_peak_MB"] = bench::StatusMegabytes("VmHWM") - before_;
    }

private:
    double before_ = 0;
    double cpu_ = 0;
};

// Argument: compression workers, -1 one per core, 0 the writer alone.
void BM_Backup(benchmark::State& state) {
    Collection& c = TheCollection();
    BackupOptions options{.workers = static_cast<int>(state.range(0))};
    CpuAndMemory measured;
    for (auto _ : state)
        if (!Backup(c.program.string(), c.backup.string(), kBackupVersion, options))
            state.SkipWithError("backup failed");
    measured.Report(state, c.total);
    Report(state, c.total, fs::file_size(c.backup));
}
BENCHMARK(BM_Backup)->Arg(-1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Restore(benchmark::State& state) {
    Collection& c = TheCollection();
    if (!fs::exists(c.backup)) Backup(c.program.string(), c.backup.string(), kBackupVersion);
    CpuAndMemory measured;
    for (auto _ : state)
        if (!Restore(c.backup.string(), c.target.string(), ChecksumPolicy::Fail))
            state.SkipWithError("restore failed");
    measured.Report(state, c.total);
    Report(state, c.total, fs::file_size(c.backup));
}
BENCHMARK(BM_Restore)->Unit(benchmark::kMillisecond)->UseRealTime();

// The coders alone, file by file in memory, as the backup codes them.
struct Lz77Coder {
    static std::string Pack(const std::string& in) { return Lz77CompressBytes(in); }
    static void Unpack(const std::string& packed, size_t, std::string& plain) { Lz77DecompressBytes(packed, plain); }
};

struct ZlibCoder {  // deflate at level 6, the usual default
    static std::string Pack(const std::string& in) {
        uLongf size = compressBound(in.size());
        std::string out(size, '\0');
        compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(in.data()), in.size(), 6);
        out.resize(size);
        return out;
    }
    static void Unpack(const std::string& packed, size_t size, std::string& plain) {
        plain.resize(size);
        uLongf n = size;
        uncompress(reinterpret_cast<Bytef*>(plain.data()), &n, reinterpret_cast<const Bytef*>(packed.data()),
                   packed.size());
    }
};

template <class Coder>
void CompressAll(benchmark::State& state) {
    Collection& c = TheCollection();
    uint64_t out = 0;
    for (auto _ : state) {
        out = 0;
        for (const std::string& file : c.contents) out += Coder::Pack(file).size();
    }
    Report(state, c.total, out);
}

template <class Coder>
void DecompressAll(benchmark::State& state) {
    Collection& c = TheCollection();
    std::vector<std::string> packed;
    uint64_t out = 0;
    for (const std::string& file : c.contents) {
        packed.push_back(Coder::Pack(file));
        out += packed.back().size();
    }
    std::string plain;
    for (auto _ : state)
        for (size_t i = 0; i < packed.size(); ++i) {
            Coder::Unpack(packed[i], c.contents[i].size(), plain);
            benchmark::DoNotOptimize(plain.data());
        }
    Report(state, c.total, out);
}

// Registered by name so the figures keep the names they were first recorded under.
const bool kCodersRegistered = [] {
    auto add = [](const char* name, void (*run)(benchmark::State&)) {
        benchmark::RegisterBenchmark(name, run)->Unit(benchmark::kMillisecond)->UseRealTime();
    };
    add("BM_Lz77Compress", CompressAll<Lz77Coder>);
    add("BM_Lz77Decompress", DecompressAll<Lz77Coder>);
    add("BM_ZlibDeflate6", CompressAll<ZlibCoder>);
    add("BM_ZlibInflate", DecompressAll<ZlibCoder>);
    return true;
}();

}  // namespace

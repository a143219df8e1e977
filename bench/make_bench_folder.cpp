// Writes the generated program folder that bench_backup measures into the
// folder named on the command line, for timing whole commands against other
// tools (tools/compare-tools.sh).
#include <cstdio>
#include <filesystem>
#include <random>

#include "bench/generated_collection.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: %s ORDNER\n", argv[0]);
        return 1;
    }
    std::filesystem::path folder = argv[1];
    std::error_code ec;
    if (std::filesystem::exists(folder, ec) && !std::filesystem::is_empty(folder, ec)) {
        std::fprintf(stderr, "Fehler: Der Ordner %s ist nicht leer.\n", argv[1]);
        return 1;
    }
    std::mt19937 rng(42);  // the benchmarks' seed: the same films, people and covers
    bench::WriteGeneratedProgramFolder(folder, rng);
    return 0;
}

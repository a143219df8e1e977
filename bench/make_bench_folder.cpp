// Writes the generated program folder that the benchmarks measure into the
// folder named on the command line, for timing whole commands against other
// tools (tools/compare-tools.sh). With --sql FILE it also writes the films,
// the people and the films' cast references as SQL for an equivalent
// database, read back through the program's own record readers.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "bench/generated_collection.h"
#include "catalogue/cast.h"
#include "catalogue/film.h"

namespace {

std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + "'";
}

bool WriteSql(const std::string& path) {
    std::ofstream sql(path, std::ios::binary);
    sql << "BEGIN;\n"
           "CREATE TABLE person(nummer INTEGER PRIMARY KEY, typ INTEGER, name TEXT);\n"
           "CREATE TABLE film(nummer INTEGER PRIMARY KEY, titel TEXT);\n"
           "CREATE TABLE besetzung(film INTEGER, platz INTEGER, person INTEGER, PRIMARY KEY(film, platz));\n";
    const CastRegisterCache& cast = CastCache();
    for (int p = 0; p < cast.Count(); ++p)
        sql << "INSERT INTO person VALUES(" << cast.NummerAt(p) << "," << cast.TypeAt(p) << ","
            << Quoted(std::string(cast.NameAt(p))) << ");\n";
    CFilm film;
    while (film.Next()) {
        sql << "INSERT INTO film VALUES(" << film.Nummer << "," << Quoted(film.GetTitel()) << ");\n";
        for (int i = 0; i < CFilm::kCastPlaces; ++i)
            if (film.Darsteller[i] > 0)
                sql << "INSERT INTO besetzung VALUES(" << film.Nummer << "," << i << "," << film.Darsteller[i]
                    << ");\n";
    }
    sql << "COMMIT;\n";
    sql.close();
    return static_cast<bool>(sql);
}

}  // namespace

int main(int argc, char** argv) {
    std::string sqlPath;
    if (argc == 4 && std::string(argv[2]) == "--sql") sqlPath = argv[3];
    if (argc != 2 && sqlPath.empty()) {
        std::fprintf(stderr, "Aufruf: %s ORDNER [--sql DATEI]\n", argv[0]);
        return 1;
    }
    std::filesystem::path folder = std::filesystem::absolute(argv[1]);
    sqlPath = sqlPath.empty() ? sqlPath : std::filesystem::absolute(sqlPath).string();
    std::error_code ec;
    if (std::filesystem::exists(folder, ec) && !std::filesystem::is_empty(folder, ec)) {
        std::fprintf(stderr, "Fehler: Der Ordner %s ist nicht leer.\n", argv[1]);
        return 1;
    }
    std::mt19937 rng(42);  // the benchmarks' seed: the same films, people and covers
    bench::WriteGeneratedProgramFolder(folder, rng);
    if (sqlPath.empty()) return 0;
    // The program folder is fixed at its first use: the one just written.
    std::filesystem::current_path(folder);
    if (!WriteSql(sqlPath)) {
        std::perror(sqlPath.c_str());
        return 1;
    }
    return 0;
}

#include <sys/stat.h>

#include "app/folders.h"
#include "catalogue/cast.h"
#include "catalogue/film.h"
#include "cli/cli.h"
#include "platform/atomic_file.h"
#include "storage/record_file.h"

namespace {

// Walks every occupied record; the engine repairs and rewrites damaged ones
// as it reads them. The rewritten slots are found by comparing the file's
// bytes before and after the walk.
RecordCheck CheckFile(CData& record) {
    RecordCheck result;
    CBase* base = record.GetFile();
    std::string path = base->FilePath();
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return result;  // no file: nothing stored yet
    std::string before, after;
    if (!ReadWholeFile(path, before)) {
        result.ok = false;
        return result;
    }
    while (record.Next()) ++result.records;
    if (!ReadWholeFile(path, after)) {
        result.ok = false;
        return result;
    }
    size_t length = static_cast<size_t>(base->RecordLength());
    for (size_t at = 0; length > 0 && at < before.size(); at += length) {
        size_t n = std::min(length, before.size() - at);
        if (at + n > after.size() || before.compare(at, n, after, at, n) != 0) ++result.repaired;
    }
    return result;
}

}  // namespace

RecordCheck CheckFilmFile() {
    CFilm film;
    return CheckFile(film);
}

RecordCheck CheckCastFile() {
    CDarsteller person;
    return CheckFile(person);
}

int RunCheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (!args.empty()) {
        err << "Aufruf: cinaro-cli check\n";
        return 1;
    }
    struct stat st;
    std::string data = DataPath("");
    if (stat(data.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        err << "Fehler: Der Datenordner " << data << " fehlt.\n";
        return 1;
    }
    RecordCheck films = CheckFilmFile();
    RecordCheck cast = CheckCastFile();
    out << "Filme: " << films.records << "\n"
        << "Darsteller: " << cast.records << "\n"
        << "Reparierte Datensätze: " << films.repaired + cast.repaired << "\n";
    if (!films.ok || !cast.ok) {
        err << "Fehler: Die Datensätze konnten nicht vollständig gelesen werden.\n";
        return 1;
    }
    return 0;
}

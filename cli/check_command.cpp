#include <sys/stat.h>

#include "app/folders.h"
#include "catalogue/cast.h"
#include "catalogue/film.h"
#include "cli/cli.h"
#include "storage/record_file.h"

RecordCheck CheckFilmFile() {
    CFilm film;
    return CheckRecordFile(film);
}

RecordCheck CheckCastFile() {
    CDarsteller person;
    return CheckRecordFile(person);
}

namespace {

void ReportCutOff(const char* file, const RecordCheck& check, int recordLength, std::ostream& out) {
    if (check.cutOffBytes > 0)
        out << file << ": Der letzte Datensatz ist unvollständig (" << check.cutOffBytes << " von " << recordLength
            << " Byte).\n";
}

}  // namespace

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
        << "Beschädigte Datensätze: " << films.damaged + cast.damaged << "\n"
        << "Reparierte Datensätze: " << films.repaired + cast.repaired << "\n";
    ReportCutOff("film.dat", films, CFilm().GetFile()->RecordLength(), out);
    ReportCutOff("darsteller.dat", cast, CDarsteller().GetFile()->RecordLength(), out);
    if (!films.ok || !cast.ok) err << "Fehler: Die Datensätze konnten nicht vollständig gelesen werden.\n";
    // Damage counts even when it was repaired: the caller should know the files were hurt.
    return films.FoundDamage() || cast.FoundDamage() ? 1 : 0;
}

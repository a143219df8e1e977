/*
 * Checks the data: both record files are read through CheckRecordFile, then the cast links are
 * checked by reading every cast record and then every film. Counts go to out, and extra lines
 * appear only for a cut-off record or a non-zero link problem. The exit code is 1 for any
 * argument, for a missing data folder, and whenever damage, a duplicate number or a dangling cast
 * reference was found.
 */
#include <sys/stat.h>

#include <unordered_set>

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

// Films must only name people who exist, and a Nummer must name one person.
struct CastLinks {
    int duplicates = 0;  // cast records whose Nummer an earlier one already has
    int dangling = 0;    // film cast places naming no cast record
    // Films whose internal number, or whose film number, an earlier film already has.
    int filmNummers = 0, filmExterns = 0;
};

// All cast numbers are collected before the film pass, so each cast place is tested against the
// full set, whatever order the records are in.
CastLinks CheckCastLinks() {
    CastLinks links;
    std::unordered_set<int> numbers;
    CDarsteller person;
    while (person.Next())
        if (!numbers.insert(person.Nummer).second) ++links.duplicates;
    std::unordered_set<int> filmNummers, filmExterns;
    CFilm film;
    while (film.Next()) {
        if (!filmNummers.insert(film.Nummer).second) ++links.filmNummers;
        // Film numbers below 1 are not collected, so any number of films without a film number
        // pass.
        if (film.Extern >= 1 && !filmExterns.insert(film.Extern).second) ++links.filmExterns;
        for (int place = 0; place < CFilm::kCastPlaces; ++place) {
            int nummer = film.GetDarsteller(place);
            // Cast places holding a number below 1 are skipped.
            if (nummer >= 1 && !numbers.count(nummer)) ++links.dangling;
        }
    }
    return links;
}

void ReportCutOff(const char* file, const RecordCheck& check, int recordLength, std::ostream& out) {
    // Nothing is printed when the file ends on a record boundary.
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
    // A missing path, or one that is not a directory, ends the command with 1 before either file
    // check runs.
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
    // The record lengths come from the file objects reached through fresh records, and fill the
    // "von N Byte" part of the cut-off line.
    ReportCutOff("film.dat", films, CFilm().GetFile()->RecordLength(), out);
    ReportCutOff("darsteller.dat", cast, CDarsteller().GetFile()->RecordLength(), out);
    CastLinks links = CheckCastLinks();
    if (links.duplicates > 0) out << "Doppelte Darsteller-Nummern: " << links.duplicates << "\n";
    if (links.dangling > 0) out << "Verweise auf fehlende Darsteller: " << links.dangling << "\n";
    if (links.filmNummers > 0) out << "Doppelte interne Filmnummern: " << links.filmNummers << "\n";
    if (links.filmExterns > 0) out << "Doppelte Filmnummern: " << links.filmExterns << "\n";
    // A read failure is reported on err, but the exit code depends only on the damage and link
    // counts below.
    if (!films.ok || !cast.ok) err << "Fehler: Die Datensätze konnten nicht vollständig gelesen werden.\n";
    // Damage counts even when it was repaired: the caller should know the files were hurt.
    bool damage = films.FoundDamage() || cast.FoundDamage() || links.duplicates > 0 || links.dangling > 0 ||
                  links.filmNummers > 0 || links.filmExterns > 0;
    return damage ? 1 : 0;
}

// A stand-in for the film editor of a second window or program, for the shell
// loops that check stale edits and durable saves through real processes:
//
//   cinaro-edit-probe FOLDER edit NUMMER TITLE ja|nein
//       loads film NUMMER as the editor does, prints "geladen", waits for a line
//       on standard input, then saves it with TITLE and answers the question
//       about a changed film with "ja" (a new film) or "nein" (reload). Prints
//       "gespeichert N", "neu N" or "neu geladen" once the save is done.
//   cinaro-edit-probe FOLDER delete NUMMER
//       deletes film NUMMER as the list view does; prints "geloescht".
//
// Exit status: 0 saved or deleted, 3 the film had changed (and was handled as
// answered), 1 failure, 2 wrong command line.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "app/folder_session.h"
#include "app/ui_port.h"
#include "catalogue/edited_film.h"
#include "catalogue/film_list.h"
#include "platform/codepage.h"

namespace {

// Answers every question with the given button and shows the texts on stderr.
class AnsweringPort : public QuietUiPort {
public:
    explicit AnsweringPort(int answer) : answer_(answer) {}
    int MessageBox(const std::string& markup, unsigned) override {
        std::fprintf(stderr, "Meldung: %s\n", Cp1252ToUtf8(markup).c_str());
        return answer_;
    }
    int SystemMessageBox(const std::string& text, unsigned) override {
        std::fprintf(stderr, "Fehler: %s\n", Cp1252ToUtf8(text).c_str());
        return IDOK;
    }

private:
    int answer_;
};

int Usage() {
    std::fprintf(stderr, "Aufruf: cinaro-edit-probe ORDNER edit NUMMER TITEL ja|nein\n"
                         "        cinaro-edit-probe ORDNER delete NUMMER\n");
    return 2;
}

// Prints a line and makes sure it has left the process.
void Say(const std::string& line) {
    std::cout << line << std::endl;
}

int Edit(int nummer, const std::string& title) {
    CFilm film;
    if (!film.LoadByNummer(nummer)) {
        std::fprintf(stderr, "Film %d nicht gefunden\n", nummer);
        return 1;
    }
    Say("geladen");
    std::string line;
    std::getline(std::cin, line);  // the other programs have done their part
    film.SetTitel(Utf8ToCp1252(title));
    switch (SaveEditedFilm(film)) {
        case EditedFilmSaved::Saved: Say("gespeichert " + std::to_string(film.Nummer)); return 0;
        case EditedFilmSaved::AsNewFilm: Say("neu " + std::to_string(film.Nummer)); return 3;
        case EditedFilmSaved::Reloaded: Say("neu geladen"); return 3;
        case EditedFilmSaved::Failed: break;
    }
    return 1;
}

int Delete(int nummer) {
    FilmList list;
    if (list.DeleteFilms({nummer}) != 1) return 1;
    Say("geloescht");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return Usage();
    const std::string command = argv[2];
    const int nummer = std::atoi(argv[3]);
    if (nummer <= 0 || (command == "edit" && argc != 6) || (command == "delete" && argc != 4)) return Usage();
    if (chdir(argv[1]) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    const std::string answer = command == "edit" ? argv[5] : "ja";
    if (answer != "ja" && answer != "nein") return Usage();
    // Yes for the question about a changed film, OK for the one before deleting.
    AnsweringPort port(answer == "ja" ? (command == "edit" ? IDYES : IDOK) : IDNO);
    SetUiPort(&port);
    EnterProgramFolder();
    const int status = command == "edit" ? Edit(nummer, argv[4]) : command == "delete" ? Delete(nummer) : Usage();
    SetUiPort(nullptr);
    return status;
}

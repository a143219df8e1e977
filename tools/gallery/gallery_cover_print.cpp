// The cover print dialog with its preview, for a film with a normal cover and for one with
// a large cover, a long description and a long cast; both inserts printed to PDF.
#include <QDir>
#include <filesystem>

#include "app/folders.h"
#include "catalogue/cast.h"
#include "catalogue/category_lists.h"
#include "catalogue/film.h"
#include "controls/text_1252.h"
#include "print/print_job.h"
#include "tools/gallery/gallery.h"
#include "ui/cover_print_dialog.h"

namespace {

// Returns the new person's number, or 0 when Append fails.
int AddPerson(const std::string& name, int typ) {
    CDarsteller p;
    p.SetName(name);
    p.Typ = typ;
    return p.Append() ? p.Nummer : 0;
}

struct GalleryFilm {
    const char* title;
    int year, minutes, fsk, onlineId;
    const char* description;
    std::vector<const char*> directors, actors;
};

// Text is converted from UTF-8 to the catalogue's code page. Genres 0 and 1 and languages 0 and 1
// are the entries the page names before storing. Cast places are numbered directors first (Typ 0),
// then actors (Typ 1): the normal film gets its director at place 0 and its actors at places 1 to
// 3. Returns 0 if the film cannot be appended.
int StoreFilm(const GalleryFilm& g, const QString& cover) {
    CFilm film;
    film.SetTitel(ToCp1252(QString::fromUtf8(g.title)));
    film.Jahrgang = g.year;
    film.Laufzeit = g.minutes;
    film.FSK = g.fsk;
    film.OnlineId = g.onlineId;
    film.SetCover(cover.toStdString());
    film.SetBeschreibung(ToCp1252(QString::fromUtf8(g.description)));
    film.SetGenre(0, true);
    film.SetGenre(1, true);
    film.SetSprache(0, true);
    film.SetSprache(1, true);
    int place = 0;
    for (const char* d : g.directors) film.SetDarsteller(place++, AddPerson(ToCp1252(QString::fromUtf8(d)), 0));
    for (const char* a : g.actors) film.SetDarsteller(place++, AddPerson(ToCp1252(QString::fromUtf8(a)), 1));
    CastCache(true);
    return film.Append() ? film.Nummer : 0;
}

// Saves the PNG first. Then, while the scoped PDF provider is active, accept() prints the insert.
// A failure is counted if the dialog reports no print or the PDF file does not exist.
void RenderAndPrint(int nummer, const QString& name) {
    CDruckenAuswahlDlg dialog(nummer);
    dialog.EnsureInitialized();
    gallery::Save(dialog, name + ".png");
    const QString pdf = gallery::OutputFolder() + "/" + name + ".pdf";
    PdfFileProvider provider(pdf);
    ScopedPrintProvider scope(&provider);
    dialog.accept();
    if (!dialog.Printed() || !QFile::exists(pdf)) gallery::Fail("cover insert not printed: " + pdf);
    else std::printf("%s\n", qPrintable(pdf));
}

}  // namespace

GALLERY_PAGE("cover_print") {
    // The gallery's program folder is a temporary one (fixed by the first page that asked);
    // refuse to write a catalogue anywhere else.
    const QString root = QString::fromStdString(ProgramFolder());
    if (!root.startsWith(QDir::tempPath())) {
        gallery::Fail("cover_print: the program folder is not temporary: " + root);
        return;
    }
    // These subfolders must exist before the covers are saved into them.
    for (const char* sub : {"daten", "bilder", "xxl"}) QDir(root).mkpath(sub);
    GenreList().SetEntryName(0, "Drama");
    GenreList().SetEntryName(1, "Kriminalfilm");
    LanguageList().SetEntryName(0, "Deutsch");
    LanguageList().SetEntryName(1, "Englisch");

    // Year 1998, 104 minutes, FSK value 2 and online id 0.
    const GalleryFilm normal{"Die lange Nacht am Hafen", 1998, 104, 2, 0,
                             "Ein Hafenarbeiter findet in einer Sturmnacht einen Koffer voller Frachtpapiere. "
                             "Als er den Namen eines alten Freundes darin liest, beginnt eine Suche, die ihn "
                             "bis in die Chefetagen der Reederei f\u00fchrt.",
                             {"Henrike Albers"},
                             {"Jonas Feldhaus", "Mira Kestner", "Paul Ostrander"}};
    gallery::Cover(QString::fromUtf8(normal.title), QColor(20, 40, 90), QColor(200, 140, 40), {400, 566})
        .save(root + "bilder/dvd1.jpg", "JPG");
    RenderAndPrint(StoreFilm(normal, "dvd1.jpg"), "cover_print_normal");

    std::string longText;
    const char* sentences[] = {
        "Im Sommer 1952 kehrt die Fotografin Lene Brandt in das Dorf ihrer Kindheit zur\u00fcck, um den "
        "Nachlass ihres Vaters zu ordnen. ",
        "Zwischen alten Negativen stößt sie auf Bilder eines Festes, das es nach der Chronik des Dorfes nie "
        "gegeben hat. ",
        "Je n\u00e4her sie den Gesichtern auf den Abz\u00fcgen kommt, desto mehr verstummen die Nachbarn, "
        "und desto lauter wird die Frage, was in jener Nacht am See geschehen ist. ",
    };
    // The three sentences are repeated four times, twelve sentences in all, to make the long
    // description.
    for (int i = 0; i < 4; ++i)
        for (const char* s : sentences) longText += s;
    // The online id 1002 matches the file name of the large cover written to the xxl folder below.
    const GalleryFilm large{"Das Schweigen am Weidensee - Die erweiterte Fassung", 2011, 148, 3, 1002,
                            longText.c_str(),
                            {"Karla Imhoff", "Bernd Sauter"},
                            {"Lea Wendland", "Tobias Reimer", "Hanna Gr\u00fcnfeld", "Konrad Wiebe",
                             "Ida Sch\u00f6nberg", "Matthias Olk", "Svenja Harms", "Peter Lindqvist",
                             "Rosa Engel", "Friedrich Kamm", "Nele Brandst\u00e4tter", "Aaron Vogt",
                             "Ute Pfalzgraf", "Jan Ehlers", "Wiebke Sommer", "Theo Marquardt"}};
    // The same cover is written twice: 120×170 in bilder and 360×510 in xxl.
    gallery::Cover(QString::fromUtf8(large.title), QColor(30, 80, 50), QColor(220, 210, 150), {120, 170})
        .save(root + "bilder/dvd2.jpg", "JPG");
    gallery::Cover(QString::fromUtf8(large.title), QColor(30, 80, 50), QColor(220, 210, 150), {360, 510})
        .save(root + "xxl/xxl1002.jpg", "JPG");
    RenderAndPrint(StoreFilm(large, "dvd2.jpg"), "cover_print_xxl");
}

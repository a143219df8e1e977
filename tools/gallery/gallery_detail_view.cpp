// The detail view of a lent film, each page of the film editor, the cover choice
// dialog and the cast name completion, across the colour schemes.
#include <filesystem>

#include <QDir>
#include <QTemporaryDir>

#include "app/folders.h"
#include "catalogue/cast.h"
#include "catalogue/category_lists.h"
#include "catalogue/film.h"
#include "controls/palette.h"
#include "controls/text_1252.h"
#include "gallery.h"
#include "ui/cover_store.h"
#include "ui/detail_view.h"
#include "ui/film_editor.h"
#include "ui/film_page_completion.h"
#include "ui/film_pages.h"

namespace {

namespace fs = std::filesystem;

// Catalogue files live in the program folder; give it one for this page and take
// away what was made there afterwards.
class ScratchCatalogue {
public:
    // The working directory moves into the temporary folder before ProgramFolder() is read. Only
    // the subfolders that did not exist yet go into made_, so the destructor removes what this
    // page created and leaves older folders alone. The category lists and the cast cache are reset
    // at both ends, so no entries are carried into or out of this page.
    ScratchCatalogue() {
        fs::current_path(dir_.path().toStdString());
        root_ = ProgramFolder();
        for (const char* sub : {"daten", "bilder", "xxl"}) {
            const fs::path p = fs::path(root_) / sub;
            if (!fs::exists(p)) {
                fs::create_directories(p);
                made_.push_back(p);
            }
        }
        ResetCategoryLists();
        ResetCastCache();
    }
    ~ScratchCatalogue() {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of a destructor; such a
        // failure is ignored.
        for (const fs::path& p : made_) fs::remove_all(p, ec);
        ResetCategoryLists();
        ResetCastCache();
    }

private:
    // Declared first, so the folder already exists when the constructor body reads its path.
    QTemporaryDir dir_;
    std::string root_;
    // Only the folders this object created, in the order it made them.
    std::vector<fs::path> made_;
};

// Appends one cast entry, with the name converted from UTF-8 by ToCp1252, and returns its Nummer
// as it stands after Append().
int Person(const char* utf8, int typ) {
    CDarsteller p;
    p.SetName(ToCp1252(QString::fromUtf8(utf8)));
    p.Typ = typ;
    p.Append();
    return p.Nummer;
}

// The same conversion for film text fields, which are stored as Windows-1252 strings.
std::string Text(const char* utf8) { return ToCp1252(QString::fromUtf8(utf8)); }

// A lent film with a cover, cast, genres, languages and a long description.
CFilm MakeFilm() {
    // All three covers are written into the picture folder, but only dvd1030.jpg is set on the
    // film below; the other two are only files beside it.
    gallery::Cover(QStringLiteral("Die Farbe des Meeres"), QColor(20, 60, 120), QColor(90, 180, 220))
        .save(QString::fromStdString(PicturePath("dvd1030.jpg")), "JPG");
    gallery::Cover(QStringLiteral("Lola"), QColor(200, 30, 30), QColor(250, 120, 0), {170, 120})
        .save(QString::fromStdString(PicturePath("Lola.JPG")), "JPG");
    gallery::Cover(QStringLiteral("Klein"), QColor(30, 100, 40), QColor(200, 220, 90), {30, 40})
        .save(QString::fromStdString(PicturePath("klein.jpg")), "JPG");
    CFilm film;
    film.Extern = 17;
    film.SetTitel(Text("Die Farbe des Meeres"));
    film.Jahrgang = 2006;
    film.FSK = 2;
    film.Laufzeit = 104;
    film.Bewertung = 4;
    film.Besitzer = 0;
    film.SetGenre(0, true);
    film.SetGenre(3, true);
    film.SetSprache(0, true);
    film.SetSprache(1, true);
    // The first four cast slots are linked to the film. The three persons appended after them are
    // in the cast list but not on the film. All seven names begin with "An", the text EditorPages
    // types to open the completion.
    film.SetDarsteller(0, Person("Henrike Albers", 0));
    film.SetDarsteller(1, Person("Jonas Weller", 1));
    film.SetDarsteller(2, Person("Marlene Kessler", 1));
    film.SetDarsteller(3, Person("Anton Brügger", 1));
    Person("Anna Beispiel", 1);
    Person("Annegret Vogt", 1);
    Person("Andreas Kühn", 1);
    film.SetCover("dvd1030.jpg");
    film.SetBeschreibung(Text(
        "Ein Leuchtturmwärter an der Nordsee und seine erwachsene Tochter, die nach Jahren in der Stadt "
        "zurückkehrt, müssen lernen, miteinander zu reden. Als ein Sturm die Insel für Tage vom Festland "
        "abschneidet, kommen alte Geschichten ans Licht.\r\n\r\nEin leiser, genau beobachteter Film über "
        "Herkunft, Schuld und die Farbe des Wassers zu jeder Tageszeit. Die Kamera bleibt nah an den "
        "Figuren, die Musik zurückhaltend; die Landschaft erzählt mit. Ausgezeichnet mit mehreren Preisen "
        "auf Festivals in Europa.\r\n\r\nBonusmaterial: Interviews, Making-of, Trailer."));
    film.VerliehenAm.Set(12, 5, 2024);
    film.SetName("Kurt");
    // The returned copy keeps the Nummer that SetFilm reads on each detail view.
    film.Append();
    return film;
}

// Each page's picture takes its name from names[] by page index, plus the suffix. For example,
// page 4 with suffix "_scheme2" is saved as editor_darsteller_scheme2.png.
void EditorPages(CFilm& film, const char* suffix) {
    CBgPropertySheet sheet(QStringLiteral("Filmdaten"));
    AddFilmEditorPages(sheet, film);
    sheet.show();
    const char* names[] = {"film", "genre", "sprachen", "cover", "darsteller", "beschreibung"};
    for (int page = 0; page < sheet.PageCount(); ++page) {
        sheet.SetActivePage(page);
        gallery::Save(sheet, QStringLiteral("editor_%1%2.png").arg(names[page], suffix));
    }
    // The completion drop-down, opened by typing.
    sheet.SetActivePage(kPageCast);
    auto* cast = static_cast<CFilmDarstellerPage*>(sheet.GetPage(kPageCast));
    CNewEdit* field = cast->NameField(1);
    field->setText("An");
    // The drop-down is refreshed explicitly after the text is set, before the picture is taken.
    field->UpdateDropDown();
    gallery::Save(sheet, QStringLiteral("editor_completion%1.png").arg(suffix));
}

}  // namespace

GALLERY_PAGE("detail_view") {
    // scratch lives for the whole page, so the catalogue folders exist for every picture taken
    // below.
    ScratchCatalogue scratch;
    CFilm film = MakeFilm();
    for (int scheme : {0, 1, 2}) {
        ApplyColorScheme(scheme);
        // A fresh view for each scheme. It is resized after show() and filled by the film's
        // number, not by the CFilm object.
        CDetailDlg view;
        view.show();
        view.resize(980, 620);
        view.SetFilm(film.Nummer);
        gallery::Save(view, QStringLiteral("detail_view_scheme%1.png").arg(scheme));
    }
    // The editor pages use schemes 0 and 2 and the cover choice uses scheme 1. Scheme 0 is set
    // again at the end, so the next page starts from it.
    ApplyColorScheme(0);
    EditorPages(film, "");
    ApplyColorScheme(2);
    EditorPages(film, "_scheme2");
    ApplyColorScheme(1);
    CCoverAuswahlDlg choice("lola.jpg");
    choice.show();
    gallery::Save(choice, QStringLiteral("cover_choice_scheme1.png"));
    ApplyColorScheme(0);
}

// The preview of a collection taken over from another program: a small
// spreadsheet with the fields collectors keep, read without writing anything.
#include <QFile>
#include <QTemporaryDir>

#include "tools/gallery/gallery.h"
#include "ui/collection_dlg.h"

namespace {

// A semicolon-separated table: a header row and six films. Some rows fill the two lending fields;
// others leave them empty.
constexpr const char* kTable =
    "Titel;Jahr;Laufzeit;Regie;Darsteller;Genre;FSK;Medium;Bewertung;Verliehen an;Verliehen am;Zustand\n"
    "Das Boot;1981;149;Wolfgang Petersen;Jürgen Prochnow;Drama, Kriegsfilm;12;DVD;9;;;gut\n"
    "Lola rennt;1998;81;Tom Tykwer;Franka Potente;Thriller;12;DVD;8;Karl Müller;03.02.2024;gut\n"
    "Die fabelhafte Welt der Amélie;2001;122;Jean-Pierre Jeunet;Audrey Tautou;Komödie, Romanze;o.A.;Blu-ray;10;;;neu\n"
    "Der Himmel über Berlin;1987;128;Wim Wenders;Bruno Ganz;Drama, Fantasy;12;Blu-ray;8;;;gut\n"
    "Metropolis;1927;153;Fritz Lang;Brigitte Helm;Science Fiction;6;VHS;7;Renée;12.11.2023;alt\n"
    "Nosferatu;1922;94;F. W. Murnau;Max Schreck;Horror, Stummfilm;16;VHS;6;;;alt\n";

}  // namespace

GALLERY_PAGE("collection_preview") {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("meine-filme.csv"));
    QFile file(path);
    // Returning the void call counts the failure and ends the page in one step.
    if (!file.open(QIODevice::WriteOnly) || file.write(kTable) < 0) return gallery::Fail("collection table not written");
    // Closed so the contents are flushed to disk before the dialog reads the file.
    file.close();
    CSammlungDlg dlg;
    // A false result counts a failure and skips the grab. The temporary folder and its file are
    // removed when the page returns.
    if (!dlg.SetCollectionFile(path.toStdString())) return gallery::Fail("collection preview read nothing");
    dlg.show();
    gallery::Save(dlg, "collection_preview.png");
}

// The film list view on the sample catalogue (modes 0, 1, 5 and 6), its column, search
// and lending dialogs, and a printed list (liste.pdf, to be looked at with pdftoppm).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTextStream>

#include "app/folders.h"
#include "app/global_daten.h"
#include "catalogue/cast.h"
#include "catalogue/film.h"
#include "catalogue/film_list.h"
#include "platform/codepage.h"
#include "print/jpg_list_ctrl.h"
#include "print/list_printer.h"
#include "print/print_job.h"
#include "resources/dialogs/search_lend.h"
#include "tools/gallery/gallery.h"
#include "ui/lend_dialog.h"
#include "ui/list_columns_dialog.h"
#include "ui/liste_dlg.h"
#include "ui/search_dialog.h"

namespace {

// For example, "Drama, Krimi," gives two entries: empty parts are dropped and each part is trimmed
// and converted from UTF-8 to Windows-1252.
std::vector<std::string> SplitNames(const QString& text) {
    std::vector<std::string> out;
    for (const QString& part : text.split(',', Qt::SkipEmptyParts))
        out.push_back(Utf8ToCp1252(part.trimmed().toStdString()));
    return out;
}

// The first films of the sample catalogue in the program folder, with their covers;
// three of them lent. Done once per gallery run.
void SampleCatalogue() {
    // done is set before any work, so a run whose sample file is missing does not try again
    // either.
    static bool done = false;
    if (done) return;
    done = true;
    const QString root = QString::fromStdString(ProgramFolder());
    for (const char* sub : {"daten", "bilder", "xxl", "handbuch"}) QDir(root).mkpath(sub);
    // The file holds "key: value" lines. Each "UID" line starts a new record, and flush() stores
    // the one before it.
    QFile file(QStringLiteral(CINARO_SAMPLE_DATA "/catalogue.txt"));
    if (!file.open(QIODevice::ReadOnly)) return gallery::Fail("sample catalogue missing");
    QTextStream in(&file);
    CFilm film;
    std::vector<std::string> directors, actors, genres;
    QString uid;
    int stored = 0;
    // Does nothing before the first UID. The cover is set only if the copy succeeded. The rating
    // cycles through 0 to 5, so the seventh film (stored 6) gets 0. The films at positions 1, 4
    // and 7 are lent.
    auto flush = [&] {
        if (uid.isEmpty()) return;
        GenreFlagsFromNames(genres, film.Genres);
        CastRefsFromNames(directors, actors, film.Darsteller);
        const QString cover = QStringLiteral("dvd%1.jpg").arg(uid);
        if (QFile::copy(QStringLiteral(CINARO_SAMPLE_DATA "/covers/") + cover,
                        QString::fromStdString(PicturePath(cover.toStdString()))))
            film.SetCover(cover.toStdString());
        film.Bewertung = stored % 6;
        if (stored == 1) film.Lend(Utf8ToCp1252("Jürgen Weber"));
        if (stored == 4) film.Lend("Anna");
        if (stored == 7) film.Lend("");
        film.Append();
        ++stored;
        uid.clear();
    };
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // section() splits at the first colon and the value keeps everything after it. "Titel: A:
        // B" gives key "Titel" and value "A: B".
        const QString key = line.section(':', 0, 0).trimmed();
        const QString value = line.section(':', 1).trimmed();
        if (key == "UID") {
            flush();
            // At most 24 films are stored. The record whose UID reaches the limit is dropped, and
            // because flush() cleared uid, the final flush() below then does nothing.
            if (stored >= 24) break;
            // Everything is reset, so fields of the previous record cannot carry over into one
            // that lacks those keys.
            film.Clear();
            directors.clear();
            actors.clear();
            genres.clear();
            uid = value;
            film.OnlineId = value.toInt();
        } else if (key == "Titel") {
            film.SetTitel(Utf8ToCp1252(value.toStdString()));
        } else if (key == "Jahr") {
            film.Jahrgang = value.toInt();
        } else if (key == "Laufzeit") {
            film.Laufzeit = value.toInt();
        } else if (key == "FSK") {
            const int fsk = value.toInt();
            // Ages map to classes by lower bounds: 18 gives 4, 16 gives 3, 12 gives 2, 6 gives 1
            // and anything lower gives 0.
            film.FSK = fsk >= 18 ? 4 : fsk >= 16 ? 3 : fsk >= 12 ? 2 : fsk >= 6 ? 1 : 0;
        } else if (key == "Genre") {
            genres = SplitNames(value);
        } else if (key == "Regie") {
            directors = SplitNames(value);
        } else if (key == "Darsteller") {
            actors = SplitNames(value);
        } else if (key == "EAN") {
            film.SetBarcode(value.toStdString());
        }
    }
    flush();
    // Reset after all the cast references have been appended, so later lookups see them.
    ResetCastCache();
}

// Calls SampleCatalogue() each time, which loads only on the first call. The third row is selected
// when there are more than two rows, and events are processed so the selection is drawn before the
// grab.
void ShowView(int mode, const char* name, ListSelection selection = {}) {
    SampleCatalogue();
    ListViewState state;
    state.mode = mode;
    state.selection = selection;
    CListeDlg view(state);
    view.resize(1000, 640);
    view.show();
    view.BecomeCurrent();
    if (view.List()->GetItemCount() > 2) view.List()->SelectRow(2);
    QApplication::processEvents();
    gallery::Save(view, name);
}

}  // namespace

GALLERY_PAGE("list_view") {
    // The search is cleared before and after, so only the search-mode view shows the cast search
    // and no later page inherits it.
    FilmSearch().Clear();
    ShowView(kModeAll, "list_view_all.png");
    ListSelection drama;
    drama.genre = 5;
    ShowView(kModeGenre, "list_view_genre.png", drama);
    ShowView(kModeLent, "list_view_lent.png");
    FilmSearch().SetCastSearch("Henrike Albers");
    ShowView(kModeSearch, "list_view_search.png");
    FilmSearch().Clear();
}

GALLERY_PAGE("list_view_dialogs") {
    SampleCatalogue();
    {
        CListenFelderDlg dlg;
        // The column dialog starts from the stored column flags.
        dlg.flags = LoadColumnFlags();
        dlg.show();
        gallery::Save(dlg, "list_columns_dialog.png");
    }
    {
        CSuchenDlg dlg;
        dlg.show();
        // The dialog is made active and the field focused before the text is set, and events are
        // processed before the picture is taken.
        QApplication::setActiveWindow(&dlg);
        auto* field = dlg.Item<QLineEdit>(SearchDlg::CastName);
        field->setFocus();
        field->setText("M");
        QApplication::processEvents();
        gallery::Save(dlg, "search_dialog_completion.png");
    }
    {
        CVerleihDlg dlg;
        dlg.show();
        dlg.Item<QLineEdit>(LendDlg::Borrower)->setText(QString::fromUtf8("Jürgen Weber"));
        gallery::Save(dlg, "lend_dialog.png");
    }
    {
        // The printed list as the view prints it.
        CGlobalDaten settings;
        // Three columns are switched on only for the print and switched off again afterwards, so
        // later pages see the settings as before.
        for (FilmColumn c : {FilmColumn::Director, FilmColumn::Genres, FilmColumn::Medium})
            SetColumnShownSetting(settings, ColumnNumber(c), true);
        ListViewState state;
        CListeDlg view(state);
        view.resize(1000, 640);
        view.BecomeCurrent();
        PdfFileProvider provider(gallery::OutputFolder() + "/liste.pdf");
        // scope is declared after provider, so it ends first when the block closes.
        ScopedPrintProvider scope(&provider);
        view.PrintShownList();
        for (FilmColumn c : {FilmColumn::Director, FilmColumn::Genres, FilmColumn::Medium})
            SetColumnShownSetting(settings, ColumnNumber(c), false);
    }
}

// The new-film dialog, the scan dialog, "Neu übertragen", the import dialog
// and the settings dialog of the film databases, against loopback servers that
// answer like TMDb, Wikidata and the EAN lookup.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "app/global_daten.h"
#include "catalogue/film.h"
#include "online/online_sources.h"
#include "online/takeover.h"
#include "platform/codepage.h"
#include "print/list_ctrl.h"
#include "resources/dialogs/barcode.h"
#include "resources/dialogs/import.h"
#include "resources/dialogs/new_film.h"
#include "resources/dialogs/online_sources.h"
#include "tests/online/fake_film_databases.h"
#include "tests/support/recording_port.h"
#include "tests/support/temp_program_folder.h"
#include "tests/ui/modal_driver.h"
#include "ui/barcode_dlg.h"
#include "ui/detail_view.h"
#include "ui/import_dlg.h"
#include "ui/new_film_dlg.h"
#include "ui/online_sources_dlg.h"
#include "ui/preview_dlg.h"

namespace {

using fake::Fault;

// Returns the value of the first row labelled "Daten:", the detail line that names the database a
// film came from, or an empty string when no row carries that label.
QString DataRow(const std::vector<DetailRow>& rows) {
    for (const DetailRow& r : rows)
        if (r.label == "Daten:") return r.value;
    return {};
}

// Does the same search over plain label and value pairs, the form in which CVorschauDlg::DataRows
// hands back the preview's rows.
QString DataRow(const std::vector<std::pair<QString, QString>>& rows) {
    for (const auto& [label, value] : rows)
        if (label == "Daten:") return value;
    return {};
}

// Gives each test its own program folder, a RecordingPort that collects message boxes and canned
// answers, and the fake TMDb, Wikidata and EAN servers.
class FilmSourcesDialogs : public ::testing::Test {
protected:
    // Rewrites cinaro.ini as a bare [GLOBAL] section followed by the lines db.IniLines makes for
    // the comma-separated source list and key. Each call therefore replaces every earlier setting.
    void UseSources(const std::string& sources, const std::string& key = "0123456789abcdef0123456789abcdef") {
        TempProgramFolder::WriteFile(folder.Data("cinaro.ini"), "[GLOBAL]\r\n" + db.IniLines(sources, key));
    }
    // Returns the recorded message texts converted from CP-1252 to UTF-8, so they compare with the
    // UTF-8 literals in this file, such as "Schlüssel".
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const auto& b : port.boxes) out.push_back(Cp1252ToUtf8(b.text));
        return out;
    }

    TempProgramFolder folder;
    RecordingPort port;
    fake::FakeDatabases db;
};

// A title search, the preview and the take-over with each database.
TEST_F(FilmSourcesDialogs, NewFilmDialogTakesAFilmFromEachDatabase) {
    // Holds the expectations for one database: the sources setting, the source constant and online
    // id the take-over must carry, the "Daten:" label, and the cover file. Wikidata's cover is
    // expected empty.
    struct Case {
        const char* sources;
        int quelle, uid;
        const char* label;
        const char* cover;
    } cases[] = {{"tmdb", kQuelleTmdb, 603, "TMDb", "tmdb603.jpg"}, {"wikidata", kQuelleWikidata, 83495, "Wikidata", ""}};
    for (const Case& c : cases) {
        UseSources(c.sources);
        CNewFilmDlg dlg;
        COnlineFilm previewed;
        // Stands in for the modal preview window: it keeps the film, checks that its "Daten:" row
        // names the database, and returns true as an accepted preview.
        dlg.RunPreview = [&](const COnlineFilm& r) {
            previewed = r;
            EXPECT_EQ(DataRow(CVorschauDlg::DataRows(r)), c.label);
            return true;
        };
        dlg.show();
        dlg.SetDlgItemText(NewFilmDlg::SearchText, "Matrix");
        QTest::mouseClick(dlg.GetDlgItem(NewFilmDlg::Search), Qt::LeftButton);
        // The search runs in the background, so the test polls until Loading() turns false before
        // it reads the hit list.
        ASSERT_TRUE(WaitFor([&] { return !dlg.Loading(); }));
        auto* list = dlg.Item<CNewListCtrl3>(NewFilmDlg::Hits);
        ASSERT_GE(list->GetItemCount(), 1) << c.sources;
        EXPECT_EQ(list->GetItemText(0, 0), "Matrix");
        list->SelectRow(0);
        QTest::mouseClick(dlg.GetDlgItem(NewFilmDlg::TakeOver), Qt::LeftButton);
        ASSERT_TRUE(WaitFor([&] { return !dlg.isVisible(); }));
        EXPECT_EQ(dlg.result(), IDOK);
        EXPECT_EQ(dlg.Film.Quelle, c.quelle);
        EXPECT_EQ(dlg.Film.Uid, c.uid);

        // TakeOver copies the online record into a catalogue film. FSK 3 and a running time of 136
        // come from the fake answers and must arrive from both databases.
        CFilm film;
        TakeOver(dlg.Film, film);
        EXPECT_EQ(film.OnlineQuelle, c.quelle);
        EXPECT_EQ(film.GetCover(), c.cover);
        EXPECT_EQ(film.FSK, 3);
        EXPECT_EQ(film.Laufzeit, 136);
        // The film is stored and then read back by its number, so the source and the data row are
        // checked in the database rather than in memory.
        ASSERT_TRUE(film.Append());
        CFilm stored;
        ASSERT_TRUE(stored.LoadByNummer(film.Nummer));
        EXPECT_EQ(stored.OnlineQuelle, c.quelle);
        EXPECT_EQ(DataRow(DetailRows(stored)), c.label);
        EXPECT_TRUE(port.boxes.empty());
    }
}

// TMDb refuses the key and Wikidata answers with a server error. Exactly one box must name both,
// each with its own reason, and the Search button must stay usable for another try.
TEST_F(FilmSourcesDialogs, NoDatabaseAnsweringNamesThemAll) {
    UseSources("tmdb,wikidata");
    db.tmdbFault = Fault::kKeyRefused;
    db.wikidataFault = Fault::kServerError;
    CNewFilmDlg dlg;
    dlg.show();
    dlg.SetDlgItemText(NewFilmDlg::SearchText, "Matrix");
    QTest::mouseClick(dlg.GetDlgItem(NewFilmDlg::Search), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return !dlg.Loading(); }));
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_NE(Texts()[0].find("Keine der Filmdatenbanken hat geantwortet: TMDb (Schlüssel abgelehnt), Wikidata "
                              "(nicht erreichbar)"),
              std::string::npos)
        << Texts()[0];
    EXPECT_TRUE(dlg.GetDlgItem(NewFilmDlg::Search)->isEnabled());
}

// The code is given to the constructor, so the lookup starts on show() without a click. The test
// waits for loading to end and for the hit list to appear, then takes the first of the two hits.
// The scanned EAN must survive into the catalogue film as its barcode.
TEST_F(FilmSourcesDialogs, AScannedCodeFindsTheFilmThroughItsProductTitle) {
    UseSources("tmdb,wikidata");
    CBarcodeDlg dlg(nullptr, "5051890011234");
    COnlineFilm previewed;
    dlg.RunPreview = [&](const COnlineFilm& r) { return previewed = r, true; };
    dlg.show();
    ASSERT_TRUE(WaitFor([&] { return !dlg.Loading() && dlg.GetDlgItem(BarcodeDlg::Hits)->isVisible(); }));
    auto* list = dlg.Item<CNewListCtrl3>(BarcodeDlg::Hits);
    ASSERT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(list->GetItemText(0, 1), "Blu-ray");  // the medium the product names
    QTest::mouseClick(dlg.GetDlgItem(BarcodeDlg::TakeOver), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return !dlg.isVisible(); }));
    EXPECT_EQ(dlg.result(), IDOK);
    EXPECT_EQ(dlg.Film.Uid, 603);
    EXPECT_EQ(dlg.Film.EAN, "5051890011234");
    EXPECT_EQ(dlg.Film.MediaType, 4);
    CFilm film;
    TakeOver(dlg.Film, film);
    EXPECT_EQ(film.GetBarcode(), "5051890011234");
    EXPECT_GT(film.Medium, 0);  // the Blu-ray entry

    // A code no database knows: "Keine Filme gefunden", the code kept for a manual entry.
    CBarcodeDlg unknown(nullptr, "4006680010031");
    unknown.show();
    // The first dialog raised no box, so the single recorded text belongs to the unknown code. The
    // dialog then waits for keys, with the code kept in UnknownCode.
    ASSERT_TRUE(WaitFor([&] { return !unknown.Loading() && unknown.AcceptingKeys(); }));
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_NE(Texts()[0].find("Keine Filme gefunden"), std::string::npos);
    EXPECT_EQ(unknown.UnknownCode, "4006680010031");
}

// The single IDOK answers the question that RefreshFromOnline raises. The title is overwritten
// from the film's own database, while the scanned barcode and the rating 4 are kept.
TEST_F(FilmSourcesDialogs, RefreshAsksTheFilmsOwnDatabaseThenTheCache) {
    UseSources("wikidata");  // not TMDb: the film's own database is asked all the same
    CFilm film;
    film.OnlineId = 603;
    film.OnlineQuelle = kQuelleTmdb;
    film.SetTitel("alt");
    film.SetBarcode("5051890011234");
    film.Bewertung = 4;
    ASSERT_TRUE(film.Append());
    port.answers = {IDOK};
    ASSERT_TRUE(RefreshFromOnline(film.Nummer));
    CFilm stored;
    ASSERT_TRUE(stored.LoadByNummer(film.Nummer));
    EXPECT_EQ(stored.GetTitel(), "Matrix");
    EXPECT_EQ(stored.GetBarcode(), "5051890011234");  // TMDb knows no codes: the scanned one stays
    EXPECT_EQ(stored.Bewertung, 4);
    EXPECT_EQ(stored.GetCover(), "tmdb603.jpg");
    EXPECT_EQ(DataRow(DetailRows(stored)), "TMDb");

    // Again with the server gone: the kept answer serves.
    db.server.Stop();
    // The title is set back and saved while the server is stopped. The second refresh can then
    // only restore "Matrix" from the answer kept by the first.
    stored.SetTitel("wieder alt");
    ASSERT_TRUE(stored.Save());
    port.answers = {IDOK};
    ASSERT_TRUE(RefreshFromOnline(film.Nummer));
    ASSERT_TRUE(stored.LoadByNummer(film.Nummer));
    EXPECT_EQ(stored.GetTitel(), "Matrix");
}

// The same import.csv is rewritten for each source, with a Titel header, "Matrix" and a title no
// database knows. Its path is queued as the file chooser's answer. Unknown titles are stored with
// source 0 and id 0.
TEST_F(FilmSourcesDialogs, ImportDialogUsesTheConfiguredDatabase) {
    for (const char* sources : {"tmdb", "wikidata"}) {
        UseSources(sources);
        const std::string path = (folder.Path() / "import.csv").string();
        TempProgramFolder::WriteFile(path, std::string("Titel\r\nMatrix\r\n") + "Unbekannt " + sources + "\r\n");
        port.chosenFiles.push_back(path);
        CImportDlg dlg;
        dlg.show();
        QTest::mouseClick(dlg.GetDlgItem(ImportDlg::ChooseFile), Qt::LeftButton);
        QTest::mouseClick(dlg.GetDlgItem(ImportDlg::Start), Qt::LeftButton);
        ASSERT_TRUE(WaitFor([&] { return !dlg.isVisible(); }));
        EXPECT_EQ(dlg.result(), IDOK);
    }
    // The first run stored Matrix from TMDb; the second skipped it as already stored.
    std::map<std::string, std::pair<int, int>> films;
    CFilm f;
    while (f.Next()) films[f.GetTitel()] = {f.OnlineQuelle, f.OnlineId};
    EXPECT_EQ(films["Matrix"], std::make_pair(int(kQuelleTmdb), 603));
    EXPECT_EQ(films["Unbekannt tmdb"], std::make_pair(0, 0));
    EXPECT_EQ(films["Unbekannt wikidata"], std::make_pair(0, 0));
    EXPECT_EQ(films.size(), 3u);
}

// Starts with only Wikidata enabled and no key, while TMDb refuses every key. The list keeps each
// source's constant in Qt::UserRole, and ShowKey toggles the key field between hidden and plain
// echo.
TEST_F(FilmSourcesDialogs, SettingsDialogOrdersTheDatabasesKeepsTheKeyPrivateAndTestsThem) {
    UseSources("wikidata", "");
    db.tmdbFault = Fault::kKeyRefused;
    COnlineQuellenDlg dlg;
    dlg.show();
    auto* list = dlg.Item<QListWidget>(OnlineSourcesDlg::Sources);
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->data(Qt::UserRole).toInt(), kQuelleWikidata);
    EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(list->item(1)->checkState(), Qt::Unchecked);
    auto* key = dlg.Item<QLineEdit>(OnlineSourcesDlg::Key);
    EXPECT_EQ(key->echoMode(), QLineEdit::Password);
    QTest::mouseClick(dlg.GetDlgItem(OnlineSourcesDlg::ShowKey), Qt::LeftButton);
    EXPECT_EQ(key->echoMode(), QLineEdit::Normal);
    QTest::mouseClick(dlg.GetDlgItem(OnlineSourcesDlg::ShowKey), Qt::LeftButton);
    EXPECT_EQ(key->echoMode(), QLineEdit::Password);

    // TMDb first and on, with a key.
    list->setCurrentRow(1);
    ASSERT_EQ(list->item(1)->data(Qt::UserRole).toInt(), kQuelleTmdb);
    list->item(1)->setCheckState(Qt::Checked);
    QTest::mouseClick(dlg.GetDlgItem(OnlineSourcesDlg::Up), Qt::LeftButton);
    EXPECT_EQ(list->item(0)->data(Qt::UserRole).toInt(), kQuelleTmdb);
    key->setText("0123456789abcdef0123456789abcdef");

    // The test runs in the background. The result label lists every database with its outcome, and
    // the attribution label must show the TMDb notice.
    QTest::mouseClick(dlg.GetDlgItem(OnlineSourcesDlg::Test), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return !dlg.Testing(); }));
    const QString result = dlg.Item<QLabel>(OnlineSourcesDlg::TestResult)->text();
    EXPECT_TRUE(result.contains(QString::fromUtf8("TMDb: Schlüssel abgelehnt"))) << result.toStdString();
    EXPECT_TRUE(result.contains("Wikidata: ok")) << result.toStdString();
    EXPECT_TRUE(dlg.Item<QLabel>(OnlineSourcesDlg::Attribution)->text().contains("nicht von TMDb unterstützt"));

    // OK writes the order and the key. Because the key now sits in cinaro.ini, the file must carry
    // mode 0600, readable and writable by its owner only.
    QTest::mouseClick(dlg.GetDlgItem(kOkId), Qt::LeftButton);
    EXPECT_EQ(CGlobalDaten().GetString("OnlineSources", ""), "tmdb,wikidata");
    EXPECT_EQ(CGlobalDaten().GetString("TmdbKey", ""), "0123456789abcdef0123456789abcdef");
    struct stat st {};
    ASSERT_EQ(stat(folder.Data("cinaro.ini").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

}  // namespace

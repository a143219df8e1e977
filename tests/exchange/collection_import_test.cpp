/*
 * Runs ImportCollection over each supported collection format and checks what ends up in the film,
 * cast and category files of a TempProgramFolder. Import wraps the call and returns the
 * CollectionReport, whose counts, created and dropped category entries, duplicates, missing images
 * and error text are compared, while StoredFilms reads the film records back in stored order. File
 * contents come from collection_fixture, and expected strings with non-ASCII letters pass through
 * W because stored text is Windows-1252. Options cover dry runs, keeping duplicates and a fallback
 * images folder, and a fault-injecting file system makes a chosen write fail.
 */
#include "exchange/collection_import.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>

#include "catalogue/cast.h"
#include "catalogue/category_lists.h"
#include "catalogue/film.h"
#include "platform/codepage.h"
#include "platform/fault_injecting_file.h"
#include "storage/errors.h"
#include "tests/support/collection_fixtures.h"
#include "tests/support/catalogue_fixture.h"
#include "tests/support/temp_program_folder.h"

namespace fs = std::filesystem;
namespace fx = collection_fixture;

namespace {

// Converts UTF-8 literals to Windows-1252 so that expectations match stored text; plain ASCII
// passes through unchanged.
std::string W(const char* utf8) { return Utf8ToCp1252(utf8); }

// One CFilm steps through the records with Next(), and each record is copied into the vector in
// stored order, so index 0 is the first film stored.
std::vector<CFilm> StoredFilms() {
    std::vector<CFilm> films;
    CFilm f;
    while (f.Next()) films.push_back(f);
    return films;
}

// A tiny JPEG-looking picture: what matters is that its bytes arrive unchanged.
const std::string kPicture = std::string("\xFF\xD8\xFF\xE0", 4) + "Bild des Boots" + std::string("\xFF\xD9", 2);

// A .tc archive: tellico.xml and the files given, stored as Tellico does.
void WriteZip(const fs::path& path, const std::vector<std::pair<std::string, std::string>>& entries) {
    int error = 0;
    // ZIP_TRUNCATE replaces any earlier archive with the same name.
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(zip, nullptr);
    for (const auto& [name, bytes] : entries) {
        // With 0 as the last argument libzip does not free the buffer, so the bytes must stay
        // alive until zip_close writes the archive; the entries passed in outlive that call.
        zip_source_t* src = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
        ASSERT_GE(zip_file_add(zip, name.c_str(), src, ZIP_FL_OVERWRITE), 0);
    }
    ASSERT_EQ(zip_close(zip), 0);
}

// The return value of ImportCollection is dropped, and the tests read the outcome from
// report.error and the counts.
CollectionReport Import(const fs::path& file, CollectionImportOptions options = {}) {
    CollectionReport report;
    ImportCollection(file.string(), options, report);
    return report;
}

// Per-format expectations for the shared fixture film; content points at the fixture text that is
// written to disk.
struct FormatCase {
    const char* name;
    const char* file;
    const std::string* content;
    CollectionFormat format;
    int rating;
    const char* language;  // "" when the format has none
    const char* location;
    const char* lentTo;
    bool lentOn;
    bool barcode;
};

}  // namespace

TEST(CollectionImport, MapsTheFieldsOfEveryFormat) {
    const FormatCase cases[] = {
        {"Tellico", "tellico.xml", &fx::kTellicoXml, CollectionFormat::Tellico, 4, "Deutsch", "", "Karl Müller", true, true},
        {"GCstar", "filme.gcs", &fx::kGcstar, CollectionFormat::GCstar, 4, "Deutsch", "Regal 2", "Karl Müller", true, false},
        {"Griffith", "griffith.xml", &fx::kGriffith, CollectionFormat::Griffith, 4, "", "", "unbekannt", false, true},
        {"Data Crow", "datacrow.xml", &fx::kDataCrow, CollectionFormat::DataCrow, 4, "Deutsch", "Regal 2", "Karl Müller", true, true},
        {"XML-Filmliste", "movies.xml", &fx::kMovieXml, CollectionFormat::MovieXml, 4, "Deutsch", "Regal 2", "Karl Müller", true, true},
        {"Tabelle", "filme.csv", &fx::kCsv, CollectionFormat::Csv, 4, "Deutsch", "Regal 2", "Karl Müller", true, true},
    };
    // One program folder per test process: each case starts from empty files.
    TempProgramFolder folder;
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the data files and resetting the category lists and the cast cache lets each
        // case count its records, people and entries from zero.
        for (const char* file : {"film.dat", "darsteller.dat", "genre.txt", "sprachen.txt", "medium.txt",
                                 "besitzer.txt", "lagerort.txt"})
            fs::remove(folder.Data(file));
        ResetCategoryLists();
        ResetCastCache();
        TempProgramFolder::WriteFile(folder.Path() / c.file, *c.content);
        EXPECT_EQ(DetectCollectionFormat((folder.Path() / c.file).string()), c.format);
        CollectionReport report = Import(folder.Path() / c.file);
        EXPECT_EQ(report.error, "");
        // report.format holds the display name in Windows-1252; these names are plain ASCII, so W
        // leaves them as they are.
        EXPECT_EQ(report.format, W(c.name));
        EXPECT_EQ(report.read, 1);
        EXPECT_EQ(report.stored, 1);
        std::vector<CFilm> films = StoredFilms();
        ASSERT_EQ(films.size(), 1u);
        const CFilm& f = films[0];
        EXPECT_EQ(f.GetTitel(), "Das Boot");
        EXPECT_EQ(f.Jahrgang, 1981);
        EXPECT_EQ(f.Laufzeit, 149);
        EXPECT_EQ(f.FSK, 2);  // "Freigegeben ab 12 Jahren"
        EXPECT_EQ(f.Bewertung, c.rating);
        EXPECT_EQ(f.FieldText(kFieldRegie), "Wolfgang Petersen");
        // Several people are joined with ", " in one field text.
        EXPECT_EQ(f.FieldText(kFieldDarsteller), W("Jürgen Prochnow, Herbert Grönemeyer"));
        EXPECT_EQ(f.FieldText(kFieldGenres), "Drama, Kriegsfilm");
        EXPECT_EQ(f.FieldText(kFieldSprachen), W(c.language));
        EXPECT_EQ(f.FieldText(kFieldMedium), "DVD");
        // A format that gives no location gets "Standard".
        EXPECT_EQ(f.FieldText(kFieldLagerort), W(*c.location ? c.location : "Standard"));
        EXPECT_EQ(f.GetBeschreibung(), "Ein U-Boot im Atlantik.\r\nHerbst 1941.");
        EXPECT_EQ(f.GetBarcode(), c.barcode ? "4010232012345" : "");
        EXPECT_EQ(f.GetName(), W(c.lentTo));
        // A lent-to name without a date still counts as lent, as the case with no lending date
        // shows.
        EXPECT_EQ(f.VerliehenAm.Format(), c.lentOn ? "03.02.2024" : "");
        EXPECT_TRUE(f.IsLent());
        EXPECT_EQ(f.OnlineId, 0);
        EXPECT_GE(f.Extern, 1);
    }
}

TEST(CollectionImport, ReportsFieldsItDoesNotUnderstand) {
    TempProgramFolder folder;
    TempProgramFolder::WriteFile(folder.Path() / "t.xml", fx::kTellicoXml);
    TempProgramFolder::WriteFile(folder.Path() / "f.csv", fx::kCsv);
    TempProgramFolder::WriteFile(folder.Path() / "g.xml", fx::kGriffith);
    CollectionImportOptions dry;
    dry.dryRun = true;
    // A dry run is enough to collect the names of source fields that no mapping handles, and each
    // fixture has exactly one.
    EXPECT_EQ(Import(folder.Path() / "t.xml", dry).unknownFields, (std::set<std::string>{"nationalitys"}));
    EXPECT_EQ(Import(folder.Path() / "f.csv", dry).unknownFields, (std::set<std::string>{"Zustand"}));
    EXPECT_EQ(Import(folder.Path() / "g.xml", dry).unknownFields, (std::set<std::string>{"o_title"}));
}

TEST(CollectionImport, ReusesCategoryEntriesIgnoringCaseAndCreatesNewOnesWithASymbol) {
    TempProgramFolder folder;
    // English header names, with rows that mix letter case so that both existing and freshly
    // created entries are matched regardless of case.
    TempProgramFolder::WriteFile(folder.Path() / "a.csv",
                                 "Title,Genres,Language,Format,Owner,Location\n"
                                 "Eins,drama;Neo-Noir,ENGLISH,laserdisc,Anna,Keller\n"
                                 "Zwei,neo-noir,Klingonisch,Blu-ray Disc,anna,keller\n");
    CollectionReport report = Import(folder.Path() / "a.csv");
    ASSERT_EQ(report.stored, 2) << report.error;
    ResetCategoryLists();  // what the files hold now
    // New entries take free slots in order, so the newest one sits just before the first free
    // slot.
    const int noir = GenreList().FindFreeSlot() - 1;
    EXPECT_EQ(GenreList().GetEntryName(noir), "Neo-Noir");
    EXPECT_EQ(GenreList().GetEntrySymbol(noir), 11);
    // created lists each new entry once, in the spelling first seen; "neo-noir" and "anna" in the
    // second row reuse the entries made by the first row.
    EXPECT_EQ(report.created[CategoryKind::Genre], std::vector<std::string>{"Neo-Noir"});
    EXPECT_EQ(report.created[CategoryKind::Language], std::vector<std::string>{"Klingonisch"});
    // Both unknown media are created, in row order.
    EXPECT_EQ(report.created[CategoryKind::Medium], (std::vector<std::string>{"laserdisc", "Blu-ray Disc"}));
    EXPECT_EQ(report.created[CategoryKind::Owner], std::vector<std::string>{"Anna"});
    EXPECT_EQ(report.created[CategoryKind::Location], std::vector<std::string>{"Keller"});
    const std::vector<CFilm> films = StoredFilms();
    ASSERT_EQ(films.size(), 2u);
    EXPECT_EQ(films[0].FieldText(kFieldGenres), "Drama, Neo-Noir");
    // A known language written with another name and case maps to the stored entry.
    EXPECT_EQ(films[0].FieldText(kFieldSprachen), "Englisch");
    EXPECT_EQ(films[1].FieldText(kFieldGenres), "Neo-Noir");
    EXPECT_EQ(films[1].FieldText(kFieldBesitzer), "Anna");
    EXPECT_EQ(films[1].FieldText(kFieldLagerort), "Keller");
    // Symbols by what the entry is.
    auto symbolOf = [](CGruppen& list, const std::string& name) {
        for (const CategoryItem& item : CategoryItems(list))
            if (item.name == name) return item.symbol;
        return -2;
    };
    EXPECT_EQ(symbolOf(MediumList(), "laserdisc"), 32);
    EXPECT_EQ(symbolOf(MediumList(), "Blu-ray Disc"), 36);
    EXPECT_EQ(symbolOf(OwnerList(), "Anna"), 6);
    EXPECT_EQ(symbolOf(LocationList(), "Keller"), 31);
    EXPECT_EQ(symbolOf(LanguageList(), "Klingonisch"), 13);
}

TEST(CollectionImport, AFullListKeepsWhatFitsAndReportsWhatWasDropped) {
    TempProgramFolder folder;
    CGruppen& genres = GenreList();
    // Every free slot is filled, so no new genre can fit.
    for (int slot = genres.FindFreeSlot(); slot >= 0; slot = genres.FindFreeSlot())
        genres.SetEntry(slot, 11, "Rubrik " + std::to_string(slot));
    ASSERT_TRUE(genres.SaveList());
    const std::string before = TempProgramFolder::ReadFile(folder.Data("genre.txt"));
    // A semicolon-separated table with a comma-separated genre cell; Drama is already in the list
    // and is kept.
    TempProgramFolder::WriteFile(folder.Path() / "a.csv", "Titel;Genre\nEins;Drama, Heimatfilm, Bergfilm\nZwei;Bergfilm\n");
    CollectionReport report = Import(folder.Path() / "a.csv");
    EXPECT_EQ(report.stored, 2);
    // Each dropped name is listed once, in the order first met, so the second row's Bergfilm is
    // not repeated.
    EXPECT_EQ(report.dropped[CategoryKind::Genre], (std::vector<std::string>{"Heimatfilm", "Bergfilm"}));
    EXPECT_TRUE(report.created.empty());
    // A full list is not rewritten.
    EXPECT_EQ(TempProgramFolder::ReadFile(folder.Data("genre.txt")), before);
    const std::vector<CFilm> films = StoredFilms();
    ASSERT_EQ(films.size(), 2u);
    EXPECT_EQ(films[0].FieldText(kFieldGenres), "Drama");
    // The second film's only genre was dropped, which leaves the field empty.
    EXPECT_EQ(films[1].FieldText(kFieldGenres), "");
    const std::string text = CollectionReportText(report, false);
    EXPECT_NE(text.find("kein Platz mehr in Genre: Heimatfilm, Bergfilm"), std::string::npos) << text;
}

TEST(CollectionImport, ReusesPeopleAndKeepsOneEntryPerRole) {
    TempProgramFolder folder;
    // Added beforehand; the lower-case spelling in the table must reuse this record.
    const int petersen = AddPerson("Wolfgang Petersen", 0);
    TempProgramFolder::WriteFile(folder.Path() / "a.csv",
                                 "Titel;Regie;Darsteller\n"
                                 "Eins;wolfgang petersen;Clint Eastwood\n"
                                 "Zwei;Clint Eastwood;Clint Eastwood, Morgan Freeman\n");
    CollectionReport report = Import(folder.Path() / "a.csv");
    ASSERT_EQ(report.stored, 2);
    EXPECT_EQ(report.castCreated, 3);  // Eastwood as actor and as director, Freeman
    const std::vector<CFilm> films = StoredFilms();
    // The director sits in the first Darsteller slot, and it is the record added beforehand.
    EXPECT_EQ(films[0].Darsteller[0], petersen);
    EXPECT_EQ(films[0].FieldText(kFieldDarsteller), "Clint Eastwood");
    EXPECT_EQ(films[1].FieldText(kFieldRegie), "Clint Eastwood");
    EXPECT_EQ(films[1].FieldText(kFieldDarsteller), "Clint Eastwood, Morgan Freeman");
    int people = 0;
    CDarsteller p;
    while (p.Next()) ++people;
    // The person added first plus the three created by the import.
    EXPECT_EQ(people, 4);
    EXPECT_EQ(films[0].Darsteller[1], films[1].Darsteller[1]);  // the same actor record
}

TEST(CollectionImport, ASecondRunSkipsDuplicatesUnlessTheyAreKept) {
    TempProgramFolder folder;
    TempProgramFolder::WriteFile(folder.Path() / "f.gcs", fx::kGcstar);
    // The first two rows repeat the film stored from the .gcs file and differ only in case, while
    // the third has another year.
    TempProgramFolder::WriteFile(folder.Path() / "a.csv", "Titel,Jahr\nDas Boot,1981\nDAS BOOT,1981\nDas Boot,1997\n");
    EXPECT_EQ(Import(folder.Path() / "f.gcs").stored, 1);
    // A second import of the same file stores nothing and lists the title as a duplicate.
    CollectionReport again = Import(folder.Path() / "f.gcs");
    EXPECT_EQ(again.stored, 0);
    EXPECT_EQ(again.duplicates, std::vector<std::string>{"Das Boot"});
    // Title (case ignored) and year: the 1997 film is another one.
    CollectionReport table = Import(folder.Path() / "a.csv");
    EXPECT_EQ(table.stored, 1);
    // Both 1981 rows count as duplicates, and the 1997 row is stored.
    EXPECT_EQ(table.duplicates.size(), 2u);
    EXPECT_EQ(StoredFilms().size(), 2u);
    CollectionImportOptions keep;
    keep.keepDuplicates = true;
    // keepDuplicates stores the film again.
    EXPECT_EQ(Import(folder.Path() / "f.gcs", keep).stored, 1);
    EXPECT_EQ(StoredFilms().size(), 3u);
    EXPECT_NE(CollectionReportText(again, false).find(W("übersprungen, schon da:     1")), std::string::npos);
}

TEST(CollectionImport, TakesTheCoverOutOfATellicoArchive) {
    TempProgramFolder folder;
    WriteZip(folder.Path() / "Sammlung.tc", {{"tellico.xml", fx::kTellicoXml}, {"images/0a1b2c3d4e5f.jpeg", kPicture}});
    // A copy under a .dat name is still detected as the archive format, so detection reads the
    // content.
    TempProgramFolder::WriteFile(folder.Path() / "kopie.dat", TempProgramFolder::ReadFile(folder.Path() / "Sammlung.tc"));
    EXPECT_EQ(DetectCollectionFormat((folder.Path() / "kopie.dat").string()), CollectionFormat::Tellico);
    CollectionReport report = Import(folder.Path() / "Sammlung.tc");
    ASSERT_EQ(report.stored, 1) << report.error;
    EXPECT_EQ(report.coversCopied, 1);
    EXPECT_TRUE(report.missingImages.empty());
    const std::vector<CFilm> films = StoredFilms();
    ASSERT_EQ(films.size(), 1u);
    const std::string cover = films[0].GetCover();
    // The copied cover's name starts with the archive's name in lower case.
    EXPECT_EQ(cover.rfind("sammlung-", 0), 0u) << cover;
    EXPECT_EQ(TempProgramFolder::ReadFile(folder.Pictures(cover)), kPicture);
    // Kept as a duplicate, the film shares the same picture file.
    CollectionImportOptions keep;
    keep.keepDuplicates = true;
    // A kept duplicate reuses the cover already copied, so nothing new is copied and one picture
    // file remains.
    EXPECT_EQ(Import(folder.Path() / "Sammlung.tc", keep).coversCopied, 0);
    EXPECT_EQ(StoredFilms()[1].GetCover(), cover);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path() / "bilder"), fs::directory_iterator()), 1);
}

TEST(CollectionImport, AMissingGcstarImageIsReportedAndTheImagesFolderIsTheFallback) {
    TempProgramFolder folder;
    TempProgramFolder::WriteFile(folder.Path() / "f.gcs", fx::kGcstar);  // image="bilder/das_boot.jpg", not there
    CollectionReport report = Import(folder.Path() / "f.gcs");
    EXPECT_EQ(report.stored, 1);
    // Only the file name of the missing image is reported.
    EXPECT_EQ(report.missingImages, std::vector<std::string>{"das_boot.jpg"});
    EXPECT_EQ(StoredFilms()[0].GetCover(), "");

    // A path that names something other than a picture copies nothing.
    std::string secret = fx::kGcstar;
    // 19 is the length of "bilder/das_boot.jpg".
    secret.replace(secret.find("bilder/das_boot.jpg"), 19, "geheim.txt");
    TempProgramFolder::WriteFile(folder.Path() / "geheim.txt", "Passwort: hunter2\n");
    TempProgramFolder::WriteFile(folder.Path() / "g.gcs", secret);
    CollectionImportOptions keep;
    keep.keepDuplicates = true;
    // keepDuplicates is needed because the same film was stored just before.
    report = Import(folder.Path() / "g.gcs", keep);
    // A path to something that is not a picture is reported like a missing image and leaves the
    // pictures folder empty.
    EXPECT_EQ(report.missingImages, std::vector<std::string>{"geheim.txt"});
    EXPECT_TRUE(fs::is_empty(folder.Path() / "bilder"));

    fs::create_directories(folder.Path() / "gcstar-bilder");
    TempProgramFolder::WriteFile(folder.Path() / "gcstar-bilder" / "das_boot.jpg", kPicture);
    CollectionImportOptions options;
    options.keepDuplicates = true;
    // Given a fallback folder, the image's file name from the collection is found there.
    options.imagesFolder = (folder.Path() / "gcstar-bilder").string();
    report = Import(folder.Path() / "f.gcs", options);
    EXPECT_TRUE(report.missingImages.empty());
    // Index 2 is the third record, after the two earlier imports.
    EXPECT_EQ(TempProgramFolder::ReadFile(folder.Pictures(StoredFilms()[2].GetCover())), kPicture);
}

TEST(CollectionImport, AMalformedFileGivesAClearErrorAndWritesNothing) {
    struct Case {
        const char* file;
        std::string content;
        const char* error;  // UTF-8 part of the message
    };
    // Half of the document, cut off in the middle of the XML.
    std::string cut = fx::kTellicoXml.substr(0, fx::kTellicoXml.size() / 2);
    std::string books = fx::kTellicoXml;
    // The collection type attribute is changed from 3 to 2, and the error names the type it found.
    books.replace(books.find("type=\"3\""), 8, "type=\"2\"");
    const Case cases[] = {
        {"kaputt.xml", cut, "ist kein gültiges XML"},
        {"kaputt.gcs", fx::kGcstar.substr(0, 700), "ist kein gültiges XML"},
        {"buecher.xml", books, "ist keine Filmsammlung (Sammlungstyp 2)"},
        {"spiele.gcs", "<collection type=\"GCgames\" items=\"0\"></collection>", "Sammlungstyp GCgames"},
        {"liste.csv", "Nummer;Jahr\n1;1981\n", "keine Spalte für den Filmtitel"},
        {"leer.csv", "Titel\n", "steht kein Film"},
        {"fremd.xml", "<?xml version=\"1.0\"?><rss><channel/></rss>", "keine Filmsammlung, die Cinaro kennt"},
        {"fehlt.xml", "", "kann nicht gelesen werden"},
    };
    TempProgramFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // fehlt.xml is never written, so this case tests a file that cannot be read.
        if (std::string(c.file) != "fehlt.xml") TempProgramFolder::WriteFile(folder.Path() / c.file, c.content);
        CollectionReport report;
        EXPECT_FALSE(ImportCollection((folder.Path() / c.file).string(), {}, report));
        EXPECT_NE(report.error.find(W(c.error)), std::string::npos) << report.error;
        // film.dat may exist but must be empty.
        EXPECT_FALSE(fs::exists(folder.Data("film.dat")) && fs::file_size(folder.Data("film.dat")) > 0);
        EXPECT_FALSE(fs::exists(folder.Data("genre.txt")));
        EXPECT_TRUE(fs::is_empty(folder.Path() / "bilder"));
    }
    // An archive without the expected XML member; the error names the missing member.
    WriteZip(folder.Path() / "ohne.tc", {{"images/x.jpeg", kPicture}});
    CollectionReport report;
    EXPECT_FALSE(ImportCollection((folder.Path() / "ohne.tc").string(), {}, report));
    EXPECT_NE(report.error.find("tellico.xml"), std::string::npos) << report.error;
}

TEST(CollectionImport, AFailedWriteEndsTheRunAndLeavesWholeRecords) {
    TempProgramFolder folder;
    std::string table = "Titel;Jahr\n";
    for (int i = 1; i <= 20; ++i) table += "Film " + std::to_string(i) + ";" + std::to_string(1980 + i) + "\n";
    TempProgramFolder::WriteFile(folder.Path() / "a.csv", table);
    FaultInjectingFileSystem faults;
    SetFileSystem(&faults);
    // The sixth write fails as if the disk were full.
    faults.FailNthWrite(6, kCauseDiskFull);
    testing::internal::CaptureStderr();  // the engine's one message
    CollectionReport report = Import(folder.Path() / "a.csv");
    testing::internal::GetCapturedStderr();
    // The real file system is restored before the records are read back.
    SetFileSystem(nullptr);
    EXPECT_TRUE(report.storageFailed);
    // Some, but not all, of the 20 rows were stored before the failure.
    EXPECT_GT(report.stored, 0);
    EXPECT_LT(report.stored, 20);
    const std::vector<CFilm> films = StoredFilms();
    ASSERT_EQ(static_cast<int>(films.size()), report.stored);
    for (size_t i = 0; i < films.size(); ++i) {
        EXPECT_EQ(films[i].GetTitel(), "Film " + std::to_string(i + 1));
        EXPECT_EQ(films[i].Jahrgang, 1981 + static_cast<int>(i));
    }
    // No partial record is left: the file length is a whole number of records.
    EXPECT_EQ(fs::file_size(folder.Data("film.dat")) % CFilm::kRecordSize, 0u);
    EXPECT_NE(CollectionReportText(report, false).find("Abgebrochen"), std::string::npos);
    // The rest follows on the next run; what was stored is not doubled.
    CollectionReport rest = Import(folder.Path() / "a.csv");
    EXPECT_EQ(rest.stored, 20 - report.stored);
    // Each film stored before the failure is now reported as a duplicate.
    EXPECT_EQ(static_cast<int>(rest.duplicates.size()), report.stored);
}

TEST(CollectionImport, ADryRunWritesNothingAndReportsWhatARunWouldDo) {
    TempProgramFolder folder;
    WriteZip(folder.Path() / "s.tc", {{"tellico.xml", fx::kTellicoXml}, {"images/0a1b2c3d4e5f.jpeg", kPicture}});
    CollectionImportOptions dry;
    dry.dryRun = true;
    CollectionReport trial = Import(folder.Path() / "s.tc", dry);
    // The dry run leaves the data files empty or absent and copies no picture.
    EXPECT_FALSE(fs::exists(folder.Data("film.dat")) && fs::file_size(folder.Data("film.dat")) > 0);
    EXPECT_FALSE(fs::exists(folder.Data("darsteller.dat")) && fs::file_size(folder.Data("darsteller.dat")) > 0);
    EXPECT_FALSE(fs::exists(folder.Data("genre.txt")));
    EXPECT_TRUE(fs::is_empty(folder.Path() / "bilder"));
    // Reloading the lists from what the files hold makes the real run start from the stored state.
    ResetCategoryLists();
    CollectionReport real = Import(folder.Path() / "s.tc");
    EXPECT_EQ(trial.stored, 1);
    // The dry run predicts the same cast, cover and created-entry counts as the real run.
    EXPECT_EQ(trial.castCreated, real.castCreated);
    EXPECT_EQ(trial.coversCopied, real.coversCopied);
    EXPECT_EQ(trial.created, real.created);
    std::string trialText = CollectionReportText(trial, true), realText = CollectionReportText(real, false);
    // The texts match from the first line break on; only the heading line differs.
    EXPECT_EQ(trialText.substr(trialText.find('\n')), realText.substr(realText.find('\n')));
    EXPECT_EQ(trialText.rfind("Probelauf (Tellico)", 0), 0u) << trialText;
}

TEST(CollectionValues, RatingsAndAgeRatings) {
    // The cases fit rounding score × 5 / scale half up: 7 of 10 is 3.5, stored as 4; 1 of 10 is
    // 0.5, stored as 1; 4.5 of 5 stays 4.5, stored as 5.
    EXPECT_EQ(RatingFromScale(7, 10), 4);
    EXPECT_EQ(RatingFromScale(10, 10), 5);
    EXPECT_EQ(RatingFromScale(1, 10), 1);
    EXPECT_EQ(RatingFromScale(0, 10), 0);
    EXPECT_EQ(RatingFromScale(3, 5), 3);
    EXPECT_EQ(RatingFromScale(4.5, 5), 5);
    // Age texts map to steps 0 to 4, while text without a recognised age step, including empty
    // text, foreign ratings and "14", gives 5.
    const std::pair<const char*, int> ages[] = {
        {"FSK 12", 2}, {"ab 16", 3}, {"18", 4}, {"o.A.", 0}, {"FSK 0", 0}, {"Freigegeben ab 6 Jahren", 1},
        {"ohne Altersbeschränkung", 0}, {"Germany:16", 3}, {"PG-13 (USA)", 5}, {"R", 5}, {"", 5}, {"14", 5},
    };
    for (const auto& [text, fsk] : ages) EXPECT_EQ(FskFromText(W(text)), fsk) << text;
}

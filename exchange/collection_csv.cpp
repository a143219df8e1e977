// A spreadsheet: line 1 names the columns (German or English), every further
// line is one film. Encoding and separator as the title import reads them.
#include <algorithm>

#include "app/text_ids.h"
#include "exchange/collection_readers.h"
#include "exchange/collection_takeover.h"
#include "exchange/collection_values.h"
#include "exchange/import_file.h"
#include "platform/atomic_file.h"
#include "platform/codepage.h"
#include "resources/string_table.h"

namespace {

// Unknown marks a heading found in no entry of kHeadings, or a second title column; its cells are
// skipped.
enum class Column { Unknown, Title, Year, Runtime, Director, Actors, Genres, Languages, Fsk, Medium,
                    Owner, Location, Rating, Barcode, Description, LentTo, LentOn, Cover };

struct Heading {
    // Headings read from the file are compared in Windows-1252, so each name is converted at
    // comparison time.
    const char* name;  // UTF-8, compared ignoring case
    Column column;
};
constexpr Heading kHeadings[] = {
    {"titel", Column::Title}, {"filmtitel", Column::Title}, {"title", Column::Title},
    {"name", Column::Title}, {"filmname", Column::Title},
    {"jahr", Column::Year}, {"jahrgang", Column::Year}, {"year", Column::Year},
    {"erscheinungsjahr", Column::Year}, {"produktionsjahr", Column::Year},
    {"laufzeit", Column::Runtime}, {"dauer", Column::Runtime}, {"runtime", Column::Runtime},
    {"running time", Column::Runtime}, {"length", Column::Runtime}, {"minuten", Column::Runtime},
    {"regie", Column::Director}, {"regisseur", Column::Director}, {"director", Column::Director},
    {"directors", Column::Director},
    {"darsteller", Column::Actors}, {"schauspieler", Column::Actors}, {"besetzung", Column::Actors},
    {"actors", Column::Actors}, {"cast", Column::Actors},
    {"genre", Column::Genres}, {"genres", Column::Genres}, {"kategorie", Column::Genres},
    {"sprache", Column::Languages}, {"sprachen", Column::Languages}, {"language", Column::Languages},
    {"languages", Column::Languages},
    {"fsk", Column::Fsk}, {"altersfreigabe", Column::Fsk}, {"freigabe", Column::Fsk},
    {"age rating", Column::Fsk}, {"certification", Column::Fsk},
    {"medium", Column::Medium}, {"medien", Column::Medium}, {"format", Column::Medium}, {"media", Column::Medium},
    {"besitzer", Column::Owner}, {"owner", Column::Owner},
    {"lagerort", Column::Location}, {"standort", Column::Location}, {"location", Column::Location},
    {"storage", Column::Location}, {"place", Column::Location},
    {"bewertung", Column::Rating}, {"sterne", Column::Rating}, {"rating", Column::Rating}, {"stars", Column::Rating},
    {"barcode", Column::Barcode}, {"ean", Column::Barcode}, {"upc", Column::Barcode},
    {"beschreibung", Column::Description}, {"inhalt", Column::Description}, {"handlung", Column::Description},
    {"description", Column::Description}, {"plot", Column::Description},
    {"verliehen an", Column::LentTo}, {"ausgeliehen an", Column::LentTo}, {"lent to", Column::LentTo},
    {"loaned to", Column::LentTo}, {"borrower", Column::LentTo},
    {"verliehen am", Column::LentOn}, {"verleihdatum", Column::LentOn}, {"ausgeliehen am", Column::LentOn},
    {"lent on", Column::LentOn}, {"loan date", Column::LentOn},
    {"cover", Column::Cover}, {"coverdatei", Column::Cover}, {"bild", Column::Cover},
    {"cover file", Column::Cover}, {"image", Column::Cover},
};

Column ColumnOf(const std::string& heading) {
    // Blanks around the heading are dropped first, so " Titel " matches "titel"; the first
    // matching entry gives the column.
    const std::string h = TrimBlanks(heading);
    for (const Heading& k : kHeadings)
        if (Cp1252EqualNoCase(h, Utf8ToCp1252(k.name))) return k.column;
    return Column::Unknown;
}

// Separators inside a cell that holds several names.
const std::vector<std::string_view> kNameSeparators = {",", ";", "|", " / "};

// Calls f for every record of the text: a line, or several while a quoted
// field runs on (an odd number of quotes so far).
template <typename F>
void ForEachRecord(std::string_view text, F f) {
    // A quoted field may run over lines, so lines are joined with "\n" while the number of quotes
    // so far is odd. For example, the lines `x,"a` and `b"` form the record `x,"a\nb"`; a doubled
    // quote adds two and keeps the parity.
    std::string record;
    size_t quotes = 0;
    size_t start = 0;
    bool open = false;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (open) record += "\n";
        record += line;
        quotes += static_cast<size_t>(std::count(line.begin(), line.end(), '"'));
        open = quotes % 2 == 1;
        if (!open) {
            f(record);
            record.clear();
            quotes = 0;
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
        // "\r\n" counts as one line break, while a lone "\r" or "\n" each end a line.
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
    // A record still open at the end of the text, with an unbalanced quote, is passed on as it
    // stands rather than dropped.
    if (!record.empty()) f(record);
}

}  // namespace

bool ReadCsvCollection(const std::string& path, const CollectionSink& sink, CollectionReport& report) {
    // The shown path is converted to Windows-1252 for messages, while path itself is used for
    // reading.
    const std::string shownPath = Utf8ToCp1252(path);
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) {
        report.error = FormatText(kTextImportUnreadable, shownPath);
        return false;
    }
    const ImportText decoded = DecodeImportText(bytes);
    const ImportHeader header = ParseImportHeader(decoded.text);
    std::vector<Column> columns;
    bool hasTitle = false;
    for (const std::string& heading : header.fields) {
        Column c = ColumnOf(heading);
        // A second title column ("Name" beside "Titel") is not the title.
        if (c == Column::Title && hasTitle) c = Column::Unknown;
        hasTitle = hasTitle || c == Column::Title;
        // Non-blank unknown headings are collected for the report; blank ones are passed over.
        if (c == Column::Unknown && !TrimBlanks(heading).empty()) report.unknownFields.insert(TrimBlanks(heading));
        columns.push_back(c);
    }
    // The import fails when no heading maps to the title column.
    if (!hasTitle) {
        report.error = FormatText(kTextCollectionNoTitle, shownPath);
        return false;
    }
    std::vector<CollectionFilm> films;
    bool first = true;
    ForEachRecord(decoded.text, [&](const std::string& record) {
        // The first record is the heading line ParseImportHeader already read. Skipping a record
        // rather than a line also skips a heading that holds a quoted line break.
        if (first) {
            first = false;
            return;
        }
        // Blank records are skipped.
        if (TrimBlanks(record).empty()) return;
        std::vector<std::string> fields = SplitImportLine(record, header.separator);
        CollectionFilm film;
        // Cells beyond the headings and headings beyond the cells are ignored, so a short row
        // keeps the film's defaults.
        for (size_t i = 0; i < fields.size() && i < columns.size(); ++i) {
            const std::string& v = fields[i];
            switch (columns[i]) {
                case Column::Title: film.title = TrimBlanks(v); break;
                case Column::Year: film.year = YearIn(v); break;
                case Column::Runtime: film.runtime = MinutesIn(v); break;
                case Column::Director: film.directors = SplitNames(v, kNameSeparators); break;
                case Column::Actors: film.actors = SplitNames(v, kNameSeparators); break;
                case Column::Genres: film.genres = SplitNames(v, kNameSeparators); break;
                case Column::Languages: film.languages = SplitNames(v, kNameSeparators); break;
                case Column::Fsk: film.fsk = FskFromText(v); break;
                case Column::Medium: film.medium = TrimBlanks(v); break;
                case Column::Owner: film.owner = TrimBlanks(v); break;
                case Column::Location: film.location = TrimBlanks(v); break;
                case Column::Rating: {
                    // 0-5 stars are kept; a larger value is read as 0-10.
                    double r = 0;
                    // For example, 4 is read on the 5 scale and 8 on the 10 scale; exactly 5
                    // counts as five stars.
                    if (DecimalIn(v, r)) film.rating = RatingFromScale(r, r > 5 ? 10 : 5);
                    break;
                }
                case Column::Barcode: film.barcode = TrimBlanks(v); break;
                // The description keeps its blanks and inner line breaks.
                case Column::Description: film.description = v; break;
                case Column::LentTo: film.lentTo = TrimBlanks(v); break;
                case Column::LentOn: film.lentOn = DateIn(v); break;
                // A path, not text: back to the file system's bytes.
                case Column::Cover: film.coverFile = Cp1252ToUtf8(TrimBlanks(v)); break;
                case Column::Unknown: break;
            }
        }
        films.push_back(std::move(film));
    });
    // The sink sees films only after every record is parsed; a false from it stops the rest.
    for (CollectionFilm& f : films)
        if (!sink(std::move(f))) return false;
    return true;
}

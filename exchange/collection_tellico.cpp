// Tellico: a .tc zip archive holding tellico.xml and the images in images/,
// or a plain tellico.xml (images embedded as base64, or files beside it).
// Only video collections (type 3). Ratings are 1-5 and kept.
#include <zip.h>

#include <map>
#include <memory>

#include "app/text_ids.h"
#include "exchange/collection_readers.h"
#include "exchange/collection_takeover.h"
#include "exchange/collection_values.h"
#include "exchange/collection_xml.h"
#include "platform/codepage.h"
#include "resources/string_table.h"

namespace {

constexpr const char* kVideoCollection = "3";
// Cover entries above 16 MiB are not read.
constexpr zip_uint64_t kMaxImageBytes = 16u << 20;

// Discarding rather than closing leaves the archive unchanged; it is only read.
struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
using ZipArchive = std::unique_ptr<zip_t, ZipCloser>;

// One entry of the archive, at most `cap` bytes; false when missing or larger.
bool ReadZipEntry(zip_t* zip, const std::string& name, zip_uint64_t cap, std::string& bytes) {
    zip_stat_t st;
    zip_stat_init(&st);
    // A missing entry, one whose size is not reported, or one above the cap is refused before the
    // buffer is sized.
    if (zip_stat(zip, name.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) || st.size > cap) return false;
    zip_file_t* file = zip_fopen(zip, name.c_str(), 0);
    if (!file) return false;
    bytes.resize(st.size);
    // A zero-size entry skips the read; got stays 0, matching the size, so it succeeds with empty
    // bytes.
    zip_int64_t got = st.size ? zip_fread(file, bytes.data(), st.size) : 0;
    zip_fclose(file);
    return got == static_cast<zip_int64_t>(st.size);
}

struct Loan {
    std::string borrower;
    CDatum date;
};

const std::vector<std::string_view> kSeparators = {";"};

}  // namespace

// Reads the whole file once; when its first four bytes match, the same path is opened with libzip
// and those bytes are replaced by tellico.xml, and the archive stays open for the covers. Every
// entry is mapped before the first film goes to the sink.
bool ReadTellicoCollection(const std::string& path, const CollectionSink& sink, CollectionReport& report) {
    const std::string shownPath = Utf8ToCp1252(path);
    std::string bytes;
    ZipArchive zip;
    if (!ReadCollectionBytes(path, bytes, report)) return false;
    if (bytes.compare(0, 4, "PK\x03\x04") == 0) {
        int error = 0;
        zip.reset(zip_open(path.c_str(), ZIP_RDONLY, &error));
        if (!zip) {
            report.error = FormatText(kTextImportUnreadable, shownPath);
            return false;
        }
        bytes.clear();
        if (!ReadZipEntry(zip.get(), "tellico.xml", kMaxCollectionBytes, bytes)) {
            report.error = FormatText(kTextCollectionNoTellicoXml, shownPath);
            return false;
        }
    }
    pugi::xml_document doc;
    // The document is parsed into bytes in place, and the nodes kept in embedded point into it, so
    // bytes must live until the last cover is decoded.
    if (!ParseCollectionXml(bytes, path, doc, report)) return false;
    pugi::xml_node collection = doc.child("tellico").child("collection");
    const std::string type = collection.attribute("type").value();
    // A file without a collection element reads an empty type and fails here too.
    if (!collection || type != kVideoCollection) {
        report.error = FormatText(kTextCollectionWrongType, shownPath, Utf8ToCp1252(type));
        return false;
    }

    std::map<std::string, Loan> loans;  // by entry id
    // Loans are keyed by the entry they refer to; a later loan of the same entry replaces an
    // earlier one.
    for (pugi::xml_node borrower : collection.child("borrowers").children("borrower"))
        for (pugi::xml_node loan : borrower.children("loan"))
            loans[loan.attribute("entryRef").value()] = {XmlAttribute(borrower, "name"),
                                                         DateIn(loan.attribute("loanDate").value())};
    // Only the element is kept; its base64 text is decoded when its film is handed over.
    std::map<std::string, pugi::xml_node> embedded;  // image id -> base64 element
    for (pugi::xml_node image : collection.child("images").children("image"))
        embedded[image.attribute("id").value()] = image;

    std::vector<CollectionFilm> films;
    for (pugi::xml_node entry : collection.children("entry")) {
        CollectionFilm film;
        bool loaned = false;
        std::string plot, comments;
        for (pugi::xml_node field : entry.children()) {
            // Text and comment children between fields are skipped.
            if (field.type() != pugi::node_element) continue;
            const std::string name = field.name();
            // The cover is kept as raw bytes, unconverted, because it must equal the ids stored in
            // embedded and name the entry under images/.
            if (name == "title") film.title = XmlText(field);
            else if (name == "year") film.year = YearIn(XmlText(field));
            else if (name == "running-time") film.runtime = MinutesIn(XmlText(field));
            else if (name == "certification") film.fsk = FskFromText(XmlText(field));
            else if (name == "genres") film.genres = XmlValues(field, kSeparators);
            else if (name == "directors") film.directors = XmlValues(field, kSeparators);
            else if (name == "languages") film.languages = XmlValues(field, kSeparators);
            else if (name == "medium") film.medium = XmlText(field);
            else if (name == "rating") film.rating = RatingFromScale(FirstNumber(XmlText(field)), 5);
            else if (name == "loaned") loaned = XmlTrue(XmlText(field));
            else if (name == "plot") plot = BreaksToLines(XmlText(field));
            else if (name == "comments") comments = BreaksToLines(XmlText(field));
            else if (name == "cover") film.coverName = field.text().get();  // an image id, kept as bytes
            else if (name == "upc" || name == "barcode" || name == "ean") film.barcode = XmlText(field);
            else if (name == "casts") {
                // A table: the first column is the actor, the second the role.
                for (pugi::xml_node cast : field.children("cast")) {
                    pugi::xml_node column = cast.child("column");
                    // With columns, the first is the actor; a cast without columns is its own
                    // text. Empty names are dropped.
                    std::string actor = column ? XmlText(column) : XmlText(cast);
                    if (!actor.empty()) film.actors.push_back(std::move(actor));
                }
            } else if (name != "cdate" && name != "mdate") {
                // Unknown names go to the report; cdate and mdate are dropped silently.
                report.unknownFields.insert(name);
            }
        }
        film.description = plot;
        // Plot "A" and comments "B" give "A\n\nB"; with no plot the comments stand alone.
        if (!comments.empty()) film.description += (plot.empty() ? "" : "\n\n") + comments;
        auto loan = loans.find(entry.attribute("id").value());
        if (loan != loans.end()) {
            film.lentTo = loan->second.borrower;
            film.lentOn = loan->second.date;
        }
        // A film marked loaned without a known borrower gets a text from the string table, so
        // lentTo is not empty.
        if (loaned && film.lentTo.empty()) film.lentTo = LoadString(38224);
        films.push_back(std::move(film));
    }
    for (CollectionFilm& f : films) {
        // Images are read when their film is handed over, never all at once.
        if (!f.coverName.empty()) {
            // An embedded image wins over an archive entry of the same id; without an archive a
            // missing id reads nothing.
            auto image = embedded.find(f.coverName);
            if (image != embedded.end())
                f.coverBytes = DecodeBase64(image->second.text().get());
            else if (zip)
                ReadZipEntry(zip.get(), "images/" + f.coverName, kMaxImageBytes, f.coverBytes);
            // Not in the archive: perhaps a file beside it (the mapping step reports it missing).
            if (f.coverBytes.empty()) f.coverFile = f.coverName;
        }
        // A false from the sink ends the read; later films are not handed over.
        if (!sink(std::move(f))) return false;
    }
    return true;
}

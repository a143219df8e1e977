/*
 * Recognises a collection file's format from its first bytes, runs the matching reader with a sink
 * that hands each film to a CCollectionTakeOver, and turns the filled CollectionReport into text.
 * ImportCollection keeps a fixed order: detection (unless a format is given), then reading, then
 * Finish to store the last batch, then the check for an empty file. The reader and the take-over
 * both write into the one report during a run. CollectionReportText only reads that report
 * afterwards.
 */
#include "exchange/collection_import.h"

#include <cstdio>

#include "app/text_ids.h"
#include "catalogue/category_lists.h"
#include "platform/codepage.h"
#include "resources/string_table.h"

namespace {

// Detection looks at no more than these bytes. A file whose root element starts later is taken for
// unknown, and one that is blank throughout this head is taken for a table.
constexpr size_t kSniffBytes = 4096;
// A longer list ends in a single "..." line.
constexpr size_t kListedNames = 10;  // names of duplicates and missing images shown

// An unreadable file gives an empty string, which DetectCollectionFormat then takes for a table
// because no '<' is found.
std::string Head(const std::string& path) {
    std::string bytes(kSniffBytes, '\0');
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return {};
    // fread may return fewer bytes than asked for. The string is shrunk to what was read, so no
    // trailing zero bytes take part in detection.
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    std::fclose(f);
    return bytes;
}

// The name of the first element after declarations, comments and DOCTYPE.
std::string RootElement(const std::string& head) {
    // Declarations, comments and DOCTYPE start with "<?" or "<!". Stepping one past their '<' lets
    // the next search find the following '<'. For example, `<?xml version="1.0"?><tellico
    // syntaxVersion="11">` gives "tellico".
    size_t i = 0;
    while ((i = head.find('<', i)) != std::string::npos) {
        // A '<' as the last byte of the head leaves no name to read.
        if (i + 1 >= head.size()) return {};
        char c = head[i + 1];
        if (c == '?' || c == '!') {
            ++i;
            continue;
        }
        // The name ends at a blank, at a '/' (an empty element) or at '>'. When none of these is
        // in the head, the rest of the head is the name.
        size_t end = head.find_first_of(" \t\r\n/>", i + 1);
        return head.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
    }
    return {};
}

// An empty list gives an empty string.
std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// The folder keeps its trailing '/', so relative image names can be appended to it directly. A
// path without '/' gives an empty folder, so its images are looked up relative to the working
// directory.
std::string FolderOf(const std::string& path) {
    size_t cut = path.find_last_of('/');
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

}  // namespace

CollectionFormat DetectCollectionFormat(const std::string& path) {
    const std::string head = Head(path);
    // The zip test runs on the raw bytes, before anything is stripped.
    if (head.compare(0, 4, "PK\x03\x04") == 0) return CollectionFormat::Tellico;
    std::string text = head;
    // A UTF-8 byte-order mark would hide the leading '<', so it is dropped first.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    size_t first = text.find_first_not_of(" \t\r\n");
    // Anything whose first non-blank byte is not '<' is taken for a table, including an empty or
    // unreadable file.
    if (first == std::string::npos || text[first] != '<') return CollectionFormat::Csv;
    const std::string root = RootElement(text);
    if (root == "tellico") return CollectionFormat::Tellico;
    if (root == "collection") return CollectionFormat::GCstar;
    if (root == "data-crow-objects") return CollectionFormat::DataCrow;
    if (root == "movieinfo" || root == "movielist") return CollectionFormat::MovieXml;
    // Any XML document whose root is <root> is read as Griffith.
    if (root == "root" || root == "griffith") return CollectionFormat::Griffith;
    return CollectionFormat::Unknown;
}

// The match is exact and case-sensitive. On false, `format` is left unchanged.
bool CollectionFormatFromName(const std::string& name, CollectionFormat& format) {
    static const std::pair<const char*, CollectionFormat> kNames[] = {
        {"tellico", CollectionFormat::Tellico},   {"gcstar", CollectionFormat::GCstar},
        {"griffith", CollectionFormat::Griffith}, {"datacrow", CollectionFormat::DataCrow},
        {"xml", CollectionFormat::MovieXml},      {"csv", CollectionFormat::Csv},
    };
    for (const auto& [n, f] : kNames)
        if (name == n) {
            format = f;
            return true;
        }
    return false;
}

// Unknown gives an empty title, and ImportCollection still stores it in report.format before it
// reports the error.
std::string CollectionFormatTitle(CollectionFormat format) {
    switch (format) {
        case CollectionFormat::Tellico: return "Tellico";
        case CollectionFormat::GCstar: return "GCstar";
        case CollectionFormat::Griffith: return "Griffith";
        case CollectionFormat::DataCrow: return "Data Crow";
        case CollectionFormat::MovieXml: return "XML-Filmliste";
        case CollectionFormat::Csv: return LoadString(38225);
        case CollectionFormat::Unknown: break;
    }
    return {};
}

bool ImportCollection(const std::string& path, const CollectionImportOptions& options, CollectionReport& report,
                      const std::function<void(int done)>& progress,
                      const std::function<void(const CollectionFilm&)>& film) {
    CollectionFormat format = options.format;
    // A format given in the options is used without looking at the content.
    if (format == CollectionFormat::Unknown) format = DetectCollectionFormat(path);
    report.format = CollectionFormatTitle(format);
    const std::string shownPath = Utf8ToCp1252(path);
    // The file is opened again only to tell an unreadable file from one in an unrecognised format;
    // nothing is read from it.
    if (format == CollectionFormat::Unknown) {
        FILE* f = std::fopen(path.c_str(), "rb");
        report.error = f ? FormatText(kTextCollectionUnknown, shownPath) : FormatText(kTextImportUnreadable, shownPath);
        if (f) std::fclose(f);
        return false;
    }
    CCollectionTakeOver::Options takeOptions;
    takeOptions.dryRun = options.dryRun;
    takeOptions.keepDuplicates = options.keepDuplicates;
    // Relative cover names in the file are resolved against the collection file's own folder.
    takeOptions.sourceFolder = FolderOf(path);
    takeOptions.imagesFolder = options.imagesFolder;
    // The constructor loads the stored titles and the cast register before the reader starts, so
    // duplicates are judged against the catalogue as it was at this point.
    CCollectionTakeOver takeOver(takeOptions, report);
    takeOver.Progress = progress;
    // The preview callback sees each film before it is moved into the take-over. The take-over's
    // false (a failed write) goes back to the reader, which then stops.
    CollectionSink sink = [&](CollectionFilm&& f) {
        if (film) film(f);
        return takeOver.Add(std::move(f));
    };
    bool read = false;
    switch (format) {
        case CollectionFormat::Tellico: read = ReadTellicoCollection(path, sink, report); break;
        case CollectionFormat::GCstar: read = ReadGcstarCollection(path, sink, report); break;
        case CollectionFormat::Griffith: read = ReadGriffithCollection(path, sink, report); break;
        case CollectionFormat::DataCrow: read = ReadDataCrowCollection(path, sink, report); break;
        case CollectionFormat::MovieXml: read = ReadMovieXmlCollection(path, sink, report); break;
        case CollectionFormat::Csv: read = ReadCsvCollection(path, sink, report); break;
        case CollectionFormat::Unknown: break;
    }
    // A reader failure ends the run here, and films still batched are not stored. After a failed
    // write, the reader's false is expected, and Finish decides the result; it gives false once
    // the take-over has failed.
    if (!read && !report.storageFailed) return false;
    // Finish stores the last, incomplete batch.
    if (!takeOver.Finish()) return false;
    // A readable file without a single film is an error, dry run or not. Untitled and duplicate
    // films still count as read.
    if (report.read == 0) {
        report.error = FormatText(kTextCollectionEmpty, shownPath);
        return false;
    }
    return true;
}

// The error comes first. Counts that are usually zero (untitled films, dropped cast) are left out
// when they are zero, while the other counts always appear.
std::string CollectionReportText(const CollectionReport& report, bool dryRun) {
    std::string out;
    auto line = [&out](const std::string& text) { out += text + "\n"; };
    if (!report.error.empty()) line(report.error);
    line(dryRun ? FormatText(kTextCollectionDryRun, report.format, report.stored)
                : FormatText(kTextCollectionDone, report.format, report.stored));
    if (report.storageFailed) line(LoadString(38222));
    line(FormatText(kTextCollectionRead, report.read));
    line(FormatText(kTextCollectionDuplicates, static_cast<int>(report.duplicates.size())));
    // At most kListedNames names are listed, followed by "..." when there are more.
    for (size_t i = 0; i < report.duplicates.size() && i < kListedNames; ++i)
        line(FormatText(kTextCollectionItem, report.duplicates[i]));
    if (report.duplicates.size() > kListedNames) line(FormatText(kTextCollectionItem, "..."));
    if (report.untitled) line(FormatText(kTextCollectionUntitled, report.untitled));
    line(FormatText(kTextCollectionCovers, report.coversCopied));
    line(FormatText(kTextCollectionMissingImages, static_cast<int>(report.missingImages.size())));
    for (size_t i = 0; i < report.missingImages.size() && i < kListedNames; ++i)
        line(FormatText(kTextCollectionItem, report.missingImages[i]));
    if (report.missingImages.size() > kListedNames) line(FormatText(kTextCollectionItem, "..."));
    line(FormatText(kTextCollectionNewPeople, report.castCreated));
    if (report.castDropped) line(FormatText(kTextCollectionCastDropped, report.castDropped));
    if (!report.unknownFields.empty()) {
        // unknownFields is a std::set, so the names come out sorted and each appears once.
        std::vector<std::string> fields(report.unknownFields.begin(), report.unknownFields.end());
        line(FormatText(kTextCollectionUnknownFields, Joined(fields)));
    }
    // created and dropped are maps keyed by CategoryKind, so the lists appear in the order of its
    // values.
    for (const auto& [kind, names] : report.created)
        if (!names.empty()) line(FormatText(kTextCollectionCreated, LoadString(CategoryTitleId(kind)), Joined(names)));
    for (const auto& [kind, names] : report.dropped)
        if (!names.empty()) line(FormatText(kTextCollectionDropped, LoadString(CategoryTitleId(kind)), Joined(names)));
    return out;
}

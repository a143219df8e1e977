#pragma once
// Named ids of the string-table texts that are formats, each typed with the
// kinds of the arguments its callers pass. kFormatSignatures records every
// format of the string table once; a test checks it against the texts, and a
// named id whose kinds differ from its entry does not compile.
//   NewMessageBox(FormatText(kTextCsvWritten, path), MB_ICONINFORMATION);
#include "app/format_text.h"

inline constexpr FormatSignature kFormatSignatures[] = {
    // controls/
    {29032, "%d%d"},    // whole number between %d and %d
    // catalogue/
    {147, "%d"},        // "Symbol %d"
    {158, "%d"},        // "%d Stern(e)"
    {170, "%d"},        // "<b><r>%d Film(e)"
    {31000, "%s"},      // film number already given to another film
    {31002, "%s"},      // director/actor already in the list
    {31008, "%d"},      // delete that many films?
    {31011, "%s"},      // headline of the genre list
    {31013, "%s"},      // headline of the medium list
    {31015, "%s"},      // headline of the owner list
    {31017, "%s"},      // headline of the FSK list
    {31020, "%s"},      // headline of a search
    {31021, "%s"},      // search by title
    {31022, "%s"},      // search by cast member
    {31045, "%s"},      // "Regie: %s"
    {37302, "%d"},      // that many pictures could not be read
    {140, "%s"},        // delete that cover file?
    {38550, "%s%s"},    // cover not taken over: file unreadable, cause
    {38551, "%s%s"},    // cover not taken over: not stored, cause
    {38552, "%s%s"},    // cover file not deleted: name, cause
    // online/ and the film import
    {34100, "%s"},      // film already in the database
    {34111, "%d%d"},    // "%d von %d"
    {34121, "%s"},      // import file unreadable
    {34122, "%d%d"},    // no such column
    {34123, "%d"},      // import stopped
    {34124, "%d%d"},    // import done
    {38000, "%s"},      // no film database answered: those asked
    // exchange/
    {155, "%s"},        // data saved to
    {157, "%s"},        // CSV file written to
    {242, "%s"},        // restore the data of that date?
    {30502, "%s"},      // compressing a file failed
    {30503, "%s%d%d"},  // checksum differs: file (sum != stored)
    {38500, "%s"},      // a chosen file not written
    // the collection take-over
    {38200, "%s%s%d"},  // not XML: file, reason, offset
    {38201, "%s"},      // no known collection
    {38202, "%s"},      // table without a title column
    {38203, "%s%s"},    // not a film collection: file, type
    {38204, "%s"},      // archive without tellico.xml
    {38205, "%s%d"},    // file too large: file, MB
    {38206, "%s"},      // no film in the file
    {38210, "%s%d"},    // taken over: format, films
    {38211, "%s%d"},    // dry run: format, films
    {38212, "%d"},
    {38213, "%d"},
    {38214, "%d"},
    {38215, "%d"},
    {38216, "%d"},
    {38217, "%d"},
    {38218, "%s"},
    {38219, "%s%s"},    // new entries: list, names
    {38220, "%s%s"},    // dropped: list, names
    {38221, "%d"},
    {38223, "%s"},
    {38231, "%d%d"},    // summary: stored, duplicates
    {38232, "%s"},      // unreadable: reason
    {38233, "%d%d"},    // progress
    {38234, "%d"},      // stopped after a failed write
    {38258, "%s%s%d"},  // preview: file, format, films shown
    // ui/
    {37100, "%s"},      // the manual is missing: where it belongs
    {37101, "%s"},      // the manual could not be opened: where it is
    {37400, "%s%s"},    // restore undone: file not replaced, cause
    {37401, "%s%s"},    // restore neither done nor undone: file, cause
    {37402, "%s"},      // at start: an interrupted restore was undone: file
    {37403, "%s"},      // at start: an interrupted restore is still unsettled: file
    // scanner/
    {165, "%lu"},         // COM port error with the system's code
    // storage/
    {36120, "%d"},        // " Diskerror : %d "
    {36122, "%lu%lu%s"},  // control size warning: measured, expected, file
};

// The named id of a table format; compiles only when the table records exactly
// these argument kinds for id.
template <class... Kinds>
consteval TextFormat<Kinds...> RecordedFormat(int id) {
    for (const FormatSignature& s : kFormatSignatures)
        if (s.id == id) {
            if (!FormatKindConversions<Kinds...>().Is(s.conversions))
                throw "the argument kinds differ from the table's entry";
            return TextFormat<Kinds...>(id);
        }
    throw "the string id is not in the table of formats";
}

// catalogue/
inline constexpr auto kTextSymbolItem = RecordedFormat<int>(147);
inline constexpr auto kTextStars = RecordedFormat<int>(158);
inline constexpr auto kTextFilmCount = RecordedFormat<int>(170);
inline constexpr auto kTextFilmNumberTaken = RecordedFormat<const char*>(31000);
inline constexpr auto kTextCastExists = RecordedFormat<const char*>(31002);
inline constexpr auto kTextDeleteFilms = RecordedFormat<int>(31008);
inline constexpr auto kTextGenreHeadline = RecordedFormat<const char*>(31011);
inline constexpr auto kTextMediumHeadline = RecordedFormat<const char*>(31013);
inline constexpr auto kTextOwnerHeadline = RecordedFormat<const char*>(31015);
inline constexpr auto kTextFskHeadline = RecordedFormat<const char*>(31017);
inline constexpr auto kTextSearchHeadline = RecordedFormat<const char*>(31020);
inline constexpr auto kTextTitleSearch = RecordedFormat<const char*>(31021);
inline constexpr auto kTextCastSearch = RecordedFormat<const char*>(31022);
inline constexpr auto kTextDirectorLine = RecordedFormat<const char*>(31045);
inline constexpr auto kTextUnreadablePictures = RecordedFormat<int>(37302);
inline constexpr auto kTextDeleteCover = RecordedFormat<const char*>(140);
inline constexpr auto kTextCoverNotRead = RecordedFormat<const char*, const char*>(38550);
inline constexpr auto kTextCoverNotStored = RecordedFormat<const char*, const char*>(38551);
inline constexpr auto kTextCoverNotDeleted = RecordedFormat<const char*, const char*>(38552);
// controls/
inline constexpr auto kTextNumberRange = RecordedFormat<int, int>(29032);
// online/ and the film import
inline constexpr auto kTextFilmExists = RecordedFormat<const char*>(34100);
inline constexpr auto kTextNoSourceAnswered = RecordedFormat<const char*>(38000);
inline constexpr auto kTextImportProgress = RecordedFormat<int, int>(34111);
inline constexpr auto kTextImportUnreadable = RecordedFormat<const char*>(34121);
inline constexpr auto kTextImportNoColumn = RecordedFormat<int, int>(34122);
inline constexpr auto kTextImportStopped = RecordedFormat<int>(34123);
inline constexpr auto kTextImportDone = RecordedFormat<int, int>(34124);
// exchange/
inline constexpr auto kTextBackupDone = RecordedFormat<const char*>(155);
inline constexpr auto kTextCsvWritten = RecordedFormat<const char*>(157);
inline constexpr auto kTextRestoreAsk = RecordedFormat<const char*>(242);
inline constexpr auto kTextCompressFailed = RecordedFormat<const char*>(30502);
inline constexpr auto kTextChecksumAsk = RecordedFormat<const char*, int, int>(30503);
inline constexpr auto kTextFileNotWritten = RecordedFormat<const char*>(38500);
// the collection take-over
inline constexpr auto kTextCollectionNotXml = RecordedFormat<const char*, const char*, int>(38200);
inline constexpr auto kTextCollectionUnknown = RecordedFormat<const char*>(38201);
inline constexpr auto kTextCollectionNoTitle = RecordedFormat<const char*>(38202);
inline constexpr auto kTextCollectionWrongType = RecordedFormat<const char*, const char*>(38203);
inline constexpr auto kTextCollectionNoTellicoXml = RecordedFormat<const char*>(38204);
inline constexpr auto kTextCollectionTooLarge = RecordedFormat<const char*, int>(38205);
inline constexpr auto kTextCollectionEmpty = RecordedFormat<const char*>(38206);
inline constexpr auto kTextCollectionDone = RecordedFormat<const char*, int>(38210);
inline constexpr auto kTextCollectionDryRun = RecordedFormat<const char*, int>(38211);
inline constexpr auto kTextCollectionRead = RecordedFormat<int>(38212);
inline constexpr auto kTextCollectionDuplicates = RecordedFormat<int>(38213);
inline constexpr auto kTextCollectionUntitled = RecordedFormat<int>(38214);
inline constexpr auto kTextCollectionCovers = RecordedFormat<int>(38215);
inline constexpr auto kTextCollectionMissingImages = RecordedFormat<int>(38216);
inline constexpr auto kTextCollectionNewPeople = RecordedFormat<int>(38217);
inline constexpr auto kTextCollectionUnknownFields = RecordedFormat<const char*>(38218);
inline constexpr auto kTextCollectionCreated = RecordedFormat<const char*, const char*>(38219);
inline constexpr auto kTextCollectionDropped = RecordedFormat<const char*, const char*>(38220);
inline constexpr auto kTextCollectionCastDropped = RecordedFormat<int>(38221);
inline constexpr auto kTextCollectionItem = RecordedFormat<const char*>(38223);
inline constexpr auto kTextCollectionSummary = RecordedFormat<int, int>(38231);
inline constexpr auto kTextCollectionUnreadable = RecordedFormat<const char*>(38232);
inline constexpr auto kTextCollectionProgress = RecordedFormat<int, int>(38233);
inline constexpr auto kTextCollectionStopped = RecordedFormat<int>(38234);
inline constexpr auto kTextCollectionSource = RecordedFormat<const char*, const char*, int>(38258);
// ui/
inline constexpr auto kTextManualMissing = RecordedFormat<const char*>(37100);
inline constexpr auto kTextManualNotOpened = RecordedFormat<const char*>(37101);
inline constexpr auto kTextRestoreUndone = RecordedFormat<const char*, const char*>(37400);
inline constexpr auto kTextRestoreUnfinished = RecordedFormat<const char*, const char*>(37401);
inline constexpr auto kTextStartRestoreUndone = RecordedFormat<const char*>(37402);
inline constexpr auto kTextStartRestoreUnsettled = RecordedFormat<const char*>(37403);
// storage/
inline constexpr auto kTextDiskError = RecordedFormat<int>(36120);
inline constexpr auto kTextComPortError = RecordedFormat<unsigned long>(165);
inline constexpr auto kTextControlSizeWarning = RecordedFormat<unsigned long, unsigned long, const char*>(36122);

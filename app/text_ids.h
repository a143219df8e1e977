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
// storage/
inline constexpr auto kTextDiskError = RecordedFormat<int>(36120);
inline constexpr auto kTextComPortError = RecordedFormat<unsigned long>(165);
inline constexpr auto kTextControlSizeWarning = RecordedFormat<unsigned long, unsigned long, const char*>(36122);

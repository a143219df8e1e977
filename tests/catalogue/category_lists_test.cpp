/*
 * Tests the category lists (genres, owners, locations, languages, media), each a fixed set of
 * slots holding a symbol number and a name. Defaults stay in memory until the first save, which
 * writes one CR LF line per slot as "symbol;name" in single-byte CP1252, free slots as "-1;".
 * Adding, changing and deleting go through an editor object and a question box answered through
 * RecordingPort, and each such change reads the file again first, so two list objects on one file
 * act like two program instances sharing it under a lock file. Each test gets its own
 * TempProgramFolder, and the Blu-ray slot lookup also keeps its answer in the settings.
 */
#include "catalogue/category_lists.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "app/global_daten.h"
#include "catalogue/film.h"
#include "platform/file.h"
#include "platform/codepage.h"
#include "resources/string_table.h"
#include "tests/support/recording_port.h"
#include "tests/support/temp_program_folder.h"

namespace {

// The entry editor as the user drives it: OK with a symbol and a name, or Cancel.
struct ScriptedEditor : CGruppen::EntryEditor {
    // With ok false, Edit returns false and leaves both arguments untouched, as Cancel would.
    bool ok = true;
    int symbol = 5;
    std::string name = "Neu";
    // Stays -2 if Edit is never called, so a test can prove the editor never opened.
    int seenSymbol = -2;
    std::string seenName;
    // Keeps what the list offered before overwriting it: in the reuse test, seenSymbol 11 shows
    // that a freed slot's kept symbol is offered to the editor.
    bool Edit(int& s, std::string& n) override {
        seenSymbol = s;
        seenName = n;
        if (!ok) return false;
        s = symbol;
        n = name;
        return true;
    }
};

// Splits at CR LF only; a trailing piece without CR LF fails the test and is dropped, so every
// caller also checks that each line ends in CR LF. For "a\r\nb" it gives {"a"} and one failure.
std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < bytes.size()) {
        size_t end = bytes.find("\r\n", pos);
        EXPECT_NE(end, std::string::npos) << "line without CR LF";
        if (end == std::string::npos) break;
        lines.push_back(bytes.substr(pos, end - pos));
        pos = end + 2;
    }
    return lines;
}

// The genre defaults fill slots 0 to 32; slots 33 to 99 are free and are still written, giving 100
// lines.
TEST(CategoryLists, DefaultsAreWrittenAsHundredCp1252LinesOnFirstSave) {
    TempProgramFolder folder;
    CGruppen& genres = GenreList();
    EXPECT_FALSE(std::filesystem::exists(folder.Data("genre.txt")));  // defaults stay in memory
    int named = 0;
    for (int slot = 0; slot < genres.GetCapacity(); ++slot) named += !genres.IsFree(slot);
    EXPECT_EQ(named, 33);
    EXPECT_EQ(genres.GetEntryName(32), "Zeichentrick");
    EXPECT_EQ(genres.GetEntrySymbol(1), 12);

    ASSERT_TRUE(genres.SaveList());
    std::string bytes = TempProgramFolder::ReadFile(folder.Data("genre.txt"));
    std::vector<std::string> lines = Lines(bytes);
    ASSERT_EQ(lines.size(), 100u);
    EXPECT_EQ(lines[0], "11;Abenteuer");
    EXPECT_EQ(lines[14], "11;Kom\xF6" "die");  // single byte 0xF6, not UTF-8
    EXPECT_EQ(lines[33], "-1;");
    EXPECT_EQ(lines[99], "-1;");
}

TEST(CategoryLists, OtherListDefaults) {
    TempProgramFolder folder;
    EXPECT_EQ(OwnerList().GetEntryName(0), "Ich");
    EXPECT_EQ(OwnerList().GetEntrySymbol(0), 6);
    EXPECT_EQ(LocationList().GetEntryName(0), "Standard");
    EXPECT_EQ(LocationList().GetEntrySymbol(0), 30);
    EXPECT_TRUE(LocationList().IsFree(1));
    // The test source is UTF-8, so the literal is converted to the single-byte form the list holds
    // before comparing.
    EXPECT_EQ(LanguageList().GetEntryName(2), Utf8ToCp1252("Französisch"));
    EXPECT_EQ(LanguageList().GetEntrySymbol(11), 28);
    EXPECT_TRUE(LanguageList().IsFree(12));
    EXPECT_EQ(MediumList().GetEntryName(4), "Blu-ray");
    EXPECT_EQ(MediumList().GetEntrySymbol(4), 36);
    EXPECT_EQ(MediumList().GetCapacity(), 100);
}

TEST(CategoryLists, LinesLoadByTheirOwnRules) {
    struct Case {
        const char* line;
        int symbol;
        const char* name;
    };
    const Case cases[] = {
        {"  7;Krimi  ", 7, "Krimi"},       // blanks around symbol and name
        {"Krimi", 0, ""},                  // no semicolon: free slot
        {"3;Action;extra", 3, "Action"},   // only the text between the semicolons
        {"", 0, ""},                       // empty line
        {"-1;", -1, ""},                   // a free slot as written
        {"12x;Drama", 12, "Drama"},        // leading digits only
        {"; Drama", 0, " Drama"},          // inner blanks stay
    };
    std::string bytes;
    // One line per case, in order, so case i lands in slot i.
    for (const Case& c : cases) bytes += std::string(c.line) + "\r\n";
    CGenre list;
    list.LoadFromBytes(bytes);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].line);
        EXPECT_EQ(list.GetEntrySymbol(static_cast<int>(i)), cases[i].symbol);
        EXPECT_EQ(list.GetEntryName(static_cast<int>(i)), cases[i].name);
    }
    // A slot with no line behind it reads symbol -1, like a free slot.
    EXPECT_EQ(list.GetEntrySymbol(static_cast<int>(std::size(cases))), -1);  // past the end
}

TEST(CategoryLists, LinesBeyondCapacityVanishOnSave) {
    TempProgramFolder folder;
    std::string bytes;
    // LF-only lines, 150 of them, with the symbol cycling through 0 to 37; loading accepts the
    // bare LF, while saving writes CR LF.
    for (int i = 0; i < 150; ++i) bytes += std::to_string(i % 38) + ";G" + std::to_string(i) + "\n";
    TempProgramFolder::WriteFile(folder.Data("genre.txt"), bytes);
    CGenre list;
    ASSERT_TRUE(list.LoadList());
    EXPECT_EQ(list.GetEntryName(99), "G99");
    // All 100 slots inside the capacity are named, so no free slot is found, and the save cuts the
    // file back to 100 lines.
    EXPECT_EQ(list.GetEntryName(120), "G120");  // read, but outside the capacity
    EXPECT_EQ(list.FindFreeSlot(), -1);
    ASSERT_TRUE(list.SaveList());
    EXPECT_EQ(Lines(TempProgramFolder::ReadFile(folder.Data("genre.txt"))).size(), 100u);
}

TEST(CategoryLists, SemicolonInNameIsDroppedOnlyInTheFile) {
    TempProgramFolder folder;
    CGruppen& owners = OwnerList();
    owners.SetEntryName(1, "Anna;Maria");
    ASSERT_TRUE(owners.SaveList());
    EXPECT_EQ(owners.GetEntryName(1), "Anna;Maria");
    // The semicolon is dropped only when writing, since it separates symbol from name; the object
    // in memory keeps it, and only a fresh load sees "AnnaMaria".
    EXPECT_EQ(Lines(TempProgramFolder::ReadFile(folder.Data("besitzer.txt")))[1], "-1;AnnaMaria");
    CBesitzer reread;
    ASSERT_TRUE(reread.LoadList());
    EXPECT_EQ(reread.GetEntryName(1), "AnnaMaria");
}

TEST(CategoryLists, UnreadableFileLeavesTheListEmptyAndSilent) {
    TempProgramFolder folder;
    RecordingPort port;
    // A directory at the file's path makes both open and create fail; the load returns false and
    // leaves every slot free, with no message box.
    std::filesystem::create_directory(folder.Data("medium.txt"));  // exists, cannot be read
    CMedium list;
    EXPECT_FALSE(list.LoadList());
    EXPECT_EQ(list.FindFreeSlot(), 0);
    EXPECT_TRUE(list.IsFree(4));
    EXPECT_TRUE(port.boxes.empty());
    EXPECT_FALSE(list.SaveList());  // nothing can be created there either, still silent
    EXPECT_TRUE(port.boxes.empty());
}

TEST(CategoryLists, OutOfRangeSlotsAreHarmless) {
    CGenre list;
    // Writes to slots outside 0 to 99 are ignored; reads give "" and -1, and EditEntry refuses
    // before calling the editor.
    list.SetEntryName(200, "x");
    list.SetEntrySymbol(-1, 3);
    EXPECT_EQ(list.GetEntryName(-1), "");
    EXPECT_EQ(list.GetEntrySymbol(200), -1);
    ScriptedEditor editor;
    EXPECT_FALSE(list.EditEntry(200, editor));
    EXPECT_EQ(editor.seenSymbol, -2);  // the editor never opened
}

TEST(CategoryLists, AddingReusesTheLowestFreedSlot) {
    TempProgramFolder folder;
    RecordingPort port;
    CGruppen& genres = GenreList();
    port.answers = {IDOK};
    ASSERT_TRUE(DeleteCategoryEntry(genres, 4));
    EXPECT_EQ(port.boxes.back().style, 0x121u);
    EXPECT_EQ(port.LastText(), LoadString(150));
    EXPECT_TRUE(genres.IsFree(4));
    EXPECT_EQ(genres.GetEntrySymbol(4), 11);  // the symbol stays
    EXPECT_EQ(Lines(TempProgramFolder::ReadFile(folder.Data("genre.txt")))[4], "11;");

    // Only named slots are listed: 33 defaults less the deleted one gives 32. With the flag set,
    // all 100 slots are listed.
    std::vector<CategoryItem> items = CategoryItems(genres);
    ASSERT_EQ(items.size(), 32u);
    EXPECT_EQ(items[4].slot, 5);  // the item data, not the position, names the slot
    EXPECT_EQ(items[4].name, "Drama");
    EXPECT_EQ(CategoryItems(genres, true).size(), 100u);

    ScriptedEditor editor;
    editor.name = "Heimatfilm";
    // The lowest free slot is the freed 4; the editor is shown its kept symbol 11 and returns
    // symbol 5, which is saved.
    EXPECT_EQ(AddCategoryEntry(genres, editor), 4);
    EXPECT_EQ(editor.seenSymbol, 11);
    EXPECT_EQ(Lines(TempProgramFolder::ReadFile(folder.Data("genre.txt")))[4], "5;Heimatfilm");
}

TEST(CategoryLists, CancelledQuestionsAndEditorsChangeNothing) {
    TempProgramFolder folder;
    RecordingPort port;
    // Cancel on the question and Cancel in the editor both leave the list as it was, and no file
    // is ever created.
    port.answers = {IDCANCEL};
    EXPECT_FALSE(DeleteCategoryEntry(GenreList(), 4));
    EXPECT_EQ(GenreList().GetEntryName(4), "Dokumentation");
    ScriptedEditor editor;
    editor.ok = false;
    EXPECT_EQ(AddCategoryEntry(GenreList(), editor), -1);
    EXPECT_FALSE(ChangeCategoryEntry(GenreList(), 0, editor));
    // Changing a slot opens the editor on that slot's current name.
    EXPECT_EQ(editor.seenName, "Abenteuer");
    EXPECT_FALSE(std::filesystem::exists(folder.Data("genre.txt")));
}

TEST(CategoryLists, FullListRefusesWithMessageAndKeepsTheFile) {
    TempProgramFolder folder;
    RecordingPort port;
    CGruppen& owners = OwnerList();
    // All 100 owner slots are named, so adding stops before the editor opens: message 149 is
    // shown, seenSymbol stays -2 and the file keeps every byte.
    for (int slot = 0; slot < 100; ++slot) owners.SetEntryName(slot, "P" + std::to_string(slot));
    ASSERT_TRUE(owners.SaveList());
    const std::string before = TempProgramFolder::ReadFile(folder.Data("besitzer.txt"));
    ScriptedEditor editor;
    EXPECT_EQ(AddCategoryEntry(owners, editor), -1);
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_EQ(port.LastText(), LoadString(149));
    EXPECT_EQ(editor.seenSymbol, -2);
    EXPECT_EQ(TempProgramFolder::ReadFile(folder.Data("besitzer.txt")), before);
}

// Another program instance is a second list object on the same file.
TEST(CategoryListsShared, ChangesOfTwoInstancesMergeSlotBySlot) {
    TempProgramFolder folder;
    RecordingPort port;
    // Loaded before the other object adds anything, so this copy still sees slot 33 as free.
    CGruppen& mine = GenreList();  // loaded now: slot 33 is the first free one
    CGenre theirs;
    theirs.LoadList();
    ScriptedEditor editor;
    editor.name = "Heimatfilm";
    ASSERT_EQ(AddCategoryEntry(theirs, editor), 33);

    // This instance still sees 33 free; the entry goes into the next free slot.
    editor.name = "Bergfilm";
    // Adding reads the file before picking a slot, so it sees Heimatfilm in 33, takes 34 and
    // brings its own slot 33 up to date.
    EXPECT_EQ(AddCategoryEntry(mine, editor), 34);
    EXPECT_EQ(mine.GetEntryName(33), "Heimatfilm");  // brought up to date
    port.answers = {IDOK};
    ASSERT_TRUE(DeleteCategoryEntry(theirs, 0));  // theirs never saw Bergfilm
    std::vector<std::string> lines = Lines(TempProgramFolder::ReadFile(folder.Data("genre.txt")));
    ASSERT_EQ(lines.size(), 100u);
    EXPECT_EQ(lines[0], "11;");
    EXPECT_EQ(lines[33], "5;Heimatfilm");
    EXPECT_EQ(lines[34], "5;Bergfilm");

    // A list filled up by the other instance meanwhile: "Rubrik voll", file unchanged.
    for (int slot = 0; slot < 100; ++slot)
        if (theirs.IsFree(slot)) theirs.SetEntryName(slot, "G" + std::to_string(slot));
    ASSERT_TRUE(theirs.SaveList());
    const std::string full = TempProgramFolder::ReadFile(folder.Data("genre.txt"));
    port.boxes.clear();
    editor.name = "Zuviel";
    // This copy last saw free slots, but adding rereads the full file, refuses with message 149
    // and writes nothing.
    EXPECT_EQ(AddCategoryEntry(mine, editor), -1);
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_EQ(port.LastText(), LoadString(149));
    EXPECT_EQ(TempProgramFolder::ReadFile(folder.Data("genre.txt")), full);
}

TEST(CategoryListsShared, AChangeWaitsForTheLockAndKeepsWhatTheHolderWrote) {
    TempProgramFolder folder;
    RecordingPort port;
    CGruppen& mine = GenreList();
    std::unique_ptr<File> lock;
    ASSERT_TRUE(PosixFileSystem().Open(folder.Data("kategorien.lck").string(), true, &lock).ok());
    ASSERT_TRUE(lock->TryLock(0, 1).ok());
    // The other instance writes its entry while holding the lock, then lets go.
    std::thread other([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        CGenre theirs;
        theirs.LoadList();
        theirs.SetEntry(33, 12, "Heimatfilm");
        theirs.SaveList();
        // Unlocks from the other thread, on the same File object the main thread locked.
        lock->Unlock(0, 1);
    });
    ScriptedEditor editor;
    editor.name = "Bergfilm";
    const int slot = AddCategoryEntry(mine, editor);
    other.join();
    EXPECT_EQ(slot, 34);
    std::vector<std::string> lines = Lines(TempProgramFolder::ReadFile(folder.Data("genre.txt")));
    ASSERT_EQ(lines.size(), 100u);
    EXPECT_EQ(lines[33], "12;Heimatfilm");
    EXPECT_EQ(lines[34], "5;Bergfilm");
}

TEST(CategoryListsShared, NewLanguagesJoinTheOnesAnotherInstanceAdded) {
    TempProgramFolder folder;
    RecordingPort port;
    CGruppen& mine = LanguageList();  // the twelve defaults
    CSprachen theirs;
    theirs.LoadList();
    theirs.SetEntryName(12, "Tschechisch");
    ASSERT_TRUE(theirs.SaveList());

    int flags[CFilm::kCategorySlots];
    // Names are matched case-insensitively against the file as it stands now: "tschechisch" finds
    // the other object's slot 12, and "Portugiesisch" is new, so it gets slot 13. New languages
    // are saved with symbol -1.
    LanguageFlagsFromNames({"Deutsch", "Portugiesisch", "tschechisch"}, flags);
    EXPECT_EQ(mine.GetEntryName(12), "Tschechisch");
    EXPECT_EQ(mine.GetEntryName(13), "Portugiesisch");
    EXPECT_TRUE(mine.IsFree(14));  // Tschechisch matched, not added again
    EXPECT_EQ(flags[0] + flags[12] + flags[13], 3);
    std::vector<std::string> lines = Lines(TempProgramFolder::ReadFile(folder.Data("sprachen.txt")));
    ASSERT_EQ(lines.size(), 100u);
    EXPECT_EQ(lines[12], "-1;Tschechisch");
    EXPECT_EQ(lines[13], "-1;Portugiesisch");
    EXPECT_EQ(lines[14], "-1;");
}

}  // namespace

namespace {

// -1 means the setting was never stored.
int StoredBluRay() {
    CGlobalDaten settings;
    return settings.GetInt("BluRay", -1);
}

TEST(CategoryLists, BluRaySlotIsFoundCreatedOrTrusted) {
    TempProgramFolder folder;
    // Found by name in slot 7, ignoring case and the dash.
    CMedium& media = MediumList();
    media.SetEntryName(4, "Kassette");
    media.SetEntryName(7, "BluRay");
    // "BluRay" in slot 7 matches "Blu-ray" in spite of case and the dash; the slot found is stored
    // in the settings.
    EXPECT_EQ(media.FindBluRaySlot(), 7);
    EXPECT_EQ(StoredBluRay(), 7);
    // Once stored, the slot is trusted even after the entry was renamed.
    media.SetEntryName(7, "HD-DVD");
    EXPECT_EQ(media.FindBluRaySlot(), 7);
}

TEST(CategoryLists, BluRayEntryIsCreatedInTheFirstFreeSlot) {
    TempProgramFolder folder;
    // Only two lines exist, so no entry matches; "Blu-ray" with symbol 36 is created in slot 2,
    // the first free one, stored and saved.
    TempProgramFolder::WriteFile(folder.Data("medium.txt"), "37;DVD\r\n33;Video\r\n");
    CMedium& media = MediumList();
    EXPECT_EQ(media.FindBluRaySlot(), 2);
    EXPECT_EQ(media.GetEntryName(2), "Blu-ray");
    EXPECT_EQ(media.GetEntrySymbol(2), 36);
    EXPECT_EQ(StoredBluRay(), 2);
    EXPECT_EQ(Lines(TempProgramFolder::ReadFile(folder.Data("medium.txt")))[2], "36;Blu-ray");
}

TEST(CategoryLists, FullMediumListWithoutBluRayGivesZeroAndStoresNothing) {
    TempProgramFolder folder;
    CMedium& media = MediumList();
    for (int slot = 0; slot < 100; ++slot) media.SetEntryName(slot, "M" + std::to_string(slot));
    // The file must hold the full list, since the lookup reads it again; with all 100 slots named
    // and none matching, the result is 0 and nothing is stored.
    ASSERT_TRUE(media.SaveList());  // the look-up reads the file again
    EXPECT_EQ(media.FindBluRaySlot(), 0);
    EXPECT_EQ(StoredBluRay(), -1);
    // A stored slot outside the list also gives 0.
    CGlobalDaten().SetBluRaySlot(150);
    EXPECT_EQ(media.FindBluRaySlot(), 0);
}

}  // namespace

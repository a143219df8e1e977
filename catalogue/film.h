#pragma once
// The film record: 3600 bytes per slot in "film.dat". Text fields hold
// Windows-1252; category fields hold slot numbers of the category lists, cast
// references the Nummer of people in the cast register.
#include <string>
#include <vector>

#include "app/date.h"
#include "storage/records.h"

class CFilm : public CDataSet {
public:
    static constexpr int kRecordSize = 3600;
    static constexpr int kTitelSize = 200;
    static constexpr int kBeschreibungSize = 2800;
    static constexpr int kCoverSize = 128;
    static constexpr int kBarcodeSize = 15;
    static constexpr int kBarcodeMax = 13;
    static constexpr int kCategorySlots = 100;
    static constexpr int kCastPlaces = 50;

    // Name (header) is the borrower while the film is lent.
    int Jahrgang;
    char Titel[kTitelSize];
    char Beschreibung[kBeschreibungSize];  // lines separated by CR LF
    char Cover[kCoverSize];                // file name in the picture folder
    int Genres[kCategorySlots];            // flags
    int Sprachen[kCategorySlots];          // flags
    int FSK;                               // 0-5
    int Besitzer;                          // owner slot
    int Darsteller[kCastPlaces];           // cast Nummer; below 1 = empty place
    int Laufzeit;                          // minutes, 0 = unknown
    CDatum VerliehenAm;
    int Lagerort;                          // storage location slot
    int Bewertung;                         // 0-5 stars
    int OnlineId;                          // 0 = entered by hand
    int Medium;                            // medium slot
    CDatum Erfasst;                        // creation date
    char Barcode[kBarcodeSize];            // EAN digits, at most 13
    int OnlineQuelle;                      // database of OnlineId (online_quelle.h); 0 in older files

    CFilm();
    void Clear() override;  // every field empty, Symbol -1, Erfasst = today
    void Serialize(CArchive& ar) override;
    CBase* GetFile() const override;

    std::string GetTitel() const;
    std::string GetBeschreibung() const;
    std::string GetCover() const;
    std::string GetBarcode() const;
    // Cut at the field size less one, always terminated.
    void SetTitel(const std::string& text);
    void SetBeschreibung(const std::string& text);
    void SetCover(const std::string& text);
    void SetBarcode(const std::string& text);

    // Slot or place out of range: ignored (setters) or 0 (getters).
    void SetGenre(int slot, bool on);
    bool HasGenre(int slot) const;
    void SetSprache(int slot, bool on);
    bool HasSprache(int slot) const;
    void SetDarsteller(int place, int nummer);
    int GetDarsteller(int place) const;

    // Lent when a lend date or a borrower is set.
    bool IsLent() const { return !VerliehenAm.IsEmpty() || Name[0] != '\0'; }
    void Lend(const std::string& borrower);  // today, borrower cut to 39 characters
    void Return();

    // The film's value as display text; kind 0-13 (see FieldKind), else empty.
    std::string FieldText(int kind) const;
    // The same, appended to `out`.
    void AppendFieldText(int kind, std::string& out) const;

private:
    int reservedFlags_[8];
    char reserved_[153];
};

// The kinds of FieldText.
enum FieldKind {
    kFieldTitel = 0,
    kFieldSprachen = 1,
    kFieldGenres = 2,
    kFieldRegie = 3,
    kFieldDarsteller = 4,
    kFieldFskLang = 5,
    kFieldFskKurz = 6,
    kFieldLaufzeit = 7,
    kFieldJahrgang = 8,
    kFieldSprachenKurz = 9,
    kFieldDarstellerKurz = 10,
    kFieldMedium = 11,
    kFieldBesitzer = 12,
    kFieldLagerort = 13,
};

// --- film numbers -----------------------------------------------------------

// Prepares a new film: the number last confirmed in the editor (setting
// "Nummer") moved to the first free film number, and the current year.
void PrepareNewFilm(CFilm& film);
// The editor's check when the film number changes: false (with the message
// "Filmnummer vorhanden") when another film already has `number`.
bool CheckFilmNumber(const CFilm& edited, int number);
// Remembers the number of the film the editor confirmed.
void RememberFilmNumber(int number);

// --- names to references ----------------------------------------------------

// Sets the 100 genre flags from genre names; unknown names are ignored.
void GenreFlagsFromNames(const std::vector<std::string>& names, int flags[CFilm::kCategorySlots]);
// Sets the 100 language flags; unknown languages are added to the language
// list (trimmed), which is saved once when anything was added.
void LanguageFlagsFromNames(const std::vector<std::string>& names,
                            int flags[CFilm::kCategorySlots]);
// Fills the 50 cast references, matching people of the register and
// creating the missing ones. Gives the number of people created.
int CastRefsFromNames(const std::vector<std::string>& directors,
                      const std::vector<std::string>& actors, int refs[CFilm::kCastPlaces]);

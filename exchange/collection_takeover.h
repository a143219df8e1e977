#pragma once
// The shared mapping step of every collection reader: each film read from
// another program's file (or a spreadsheet) becomes a film record as if typed
// in the editor. Category entries and people are reused by name or created;
// covers are copied into the picture folder under new names; films whose
// title and year are already stored are skipped unless duplicates are kept.
//
// Films are taken in batches: the category lists are updated once per batch
// (under their lock, before any film refers to a new entry) and the cast
// register is walked once per batch. Each film is then appended on its own, so
// a killed run leaves whole records and a rerun skips what was stored.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "exchange/collection_film.h"

class CFilm;

class CCollectionTakeOver {
public:
    struct Options {
        bool dryRun = false;           // writes nothing; the report says what would happen
        bool keepDuplicates = false;
        std::string sourceFolder;      // relative image paths start here (ends with "/")
        std::string imagesFolder;      // fallback folder for images not found
    };

    CCollectionTakeOver(Options options, CollectionReport& report);
    ~CCollectionTakeOver();
    CCollectionTakeOver(const CCollectionTakeOver&) = delete;
    CCollectionTakeOver& operator=(const CCollectionTakeOver&) = delete;

    // Takes one film; false once a write has failed (the run is over).
    bool Add(CollectionFilm film);
    // Stores what is still buffered; false when a write failed.
    bool Finish();

    // Called after each film stored (or, dry, counted), with the number so far.
    std::function<void(int done)> Progress;
    static constexpr int kBatch = 256;

private:
    struct Lists;
    bool Flush();
    bool ResolveCategories();
    bool ResolveCast();
    std::string CopyCover(const CollectionFilm& film);
    bool Store(const CollectionFilm& source);

    Options options_;
    CollectionReport& report_;
    std::unique_ptr<Lists> lists_;
    std::vector<CollectionFilm> batch_;
    std::unordered_set<std::string> stored_;             // title and year of stored films
    std::unordered_map<std::string, int> castNumbers_;   // typ + normalised name -> Nummer
    int nextExtern_ = 0;
    int done_ = 0;
    bool failed_ = false;
};

// The cover's source file: the path as given when it exists (relative paths
// from the source folder), else a file of the same name in the images folder;
// empty when neither exists.
std::string FindCollectionImage(const std::string& path, const std::string& sourceFolder,
                                const std::string& imagesFolder);

// Rating on the 0-5 scale from a value on a scale of 0-`scale`: 0-5 is kept,
// 0-10 halved and rounded (7 -> 4), anything else scaled and rounded.
int RatingFromScale(double value, double scale);
// The age rating (FSK 0-5) a text names: "FSK 12", "ab 12", "12", "o.A.",
// "Freigegeben ab 16 Jahren", "Germany:18"; 5 ("Keine Angabe") for anything
// else, foreign certifications included.
int FskFromText(const std::string& text);

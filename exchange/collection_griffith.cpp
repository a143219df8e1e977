// Griffith's XML export: <root> with one <movie> per film, one element per
// column of its movie table. Genres are written "A / B", the cast as
// "Name as Role" lines; ratings are 0-10 and halved; "loaned" is a flag
// without the borrower's name.
#include "exchange/collection_elements.h"

bool ReadGriffithCollection(const std::string& path, const CollectionSink& sink, CollectionReport& report) {
    static const ElementFormat kGriffith = {
        {"root", "griffith"},
        "movie",
        {
            {"title", ElementField::Title},       {"year", ElementField::Year},
            {"runtime", ElementField::Runtime},   {"director", ElementField::Directors},
            {"cast", ElementField::CastAsRole},   {"genre", ElementField::Genres},
            {"classification", ElementField::Fsk}, {"media", ElementField::Medium},
            {"medium", ElementField::Medium},     {"rating", ElementField::Rating10},
            {"barcode", ElementField::Barcode},   {"plot", ElementField::Description},
            {"notes", ElementField::Notes},       {"loaned", ElementField::Loaned},
            {"image", ElementField::Cover},       {"poster", ElementField::Cover},
            {"language", ElementField::Languages}, {"languages", ElementField::Languages},
            // Griffith's own bookkeeping, nothing of the film.
            {"number", ElementField::Ignore},     {"movie_id", ElementField::Ignore},
            {"seen", ElementField::Ignore},
        },
    };
    return ReadElementCollection(path, kGriffith, sink, report);
}

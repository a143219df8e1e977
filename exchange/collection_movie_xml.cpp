// A commercial movie collector's XML export: <movieinfo> (or a bare
// <movielist>) with one <movie> per film. Values are often wrapped in
// <displayname>; directors may come as a crew list with roles; ratings are
// 0-10 and halved.
#include "exchange/collection_elements.h"

bool ReadMovieXmlCollection(const std::string& path, const CollectionSink& sink, CollectionReport& report) {
    static const ElementFormat kMovieXml = {
        {"movieinfo", "movielist"},
        "movie",
        {
            {"title", ElementField::Title},           {"year", ElementField::Year},
            {"releaseyear", ElementField::Year},      {"runtime", ElementField::Runtime},
            {"runtimeminutes", ElementField::Runtime}, {"directors", ElementField::Directors},
            {"crew", ElementField::Crew},             {"cast", ElementField::Actors},
            {"actors", ElementField::Actors},         {"genres", ElementField::Genres},
            {"languages", ElementField::Languages},   {"audiotracks", ElementField::Languages},
            {"format", ElementField::Medium},         {"barcode", ElementField::Barcode},
            {"upc", ElementField::Barcode},           {"ean", ElementField::Barcode},
            {"mpaarating", ElementField::Fsk},        {"agerating", ElementField::Fsk},
            {"location", ElementField::Location},     {"owner", ElementField::Owner},
            {"myrating", ElementField::Rating10},     {"rating", ElementField::Rating10},
            {"plot", ElementField::Description},      {"notes", ElementField::Notes},
            {"loan", ElementField::Loan},             {"coverfront", ElementField::Cover},
            {"id", ElementField::Ignore},             {"index", ElementField::Ignore},
        },
    };
    return ReadElementCollection(path, kMovieXml, sink, report);
}

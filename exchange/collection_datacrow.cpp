// Data Crow's XML export of the movie module: <data-crow-objects> with one
// <movie> per film; references to other modules (persons, genres,
// languages, containers) are elements holding a <name>. The play length is
// kept in seconds; ratings are 0-10 and halved.
#include "exchange/collection_elements.h"

bool ReadDataCrowCollection(const std::string& path, const CollectionSink& sink, CollectionReport& report) {
    static const ElementFormat kDataCrow = {
        {"data-crow-objects"},
        "movie",
        {
            {"title", ElementField::Title},            {"year", ElementField::Year},
            {"playlength", ElementField::RuntimeSeconds}, {"directors", ElementField::Directors},
            {"actors", ElementField::Actors},          {"genres", ElementField::Genres},
            {"languages", ElementField::Languages},    {"audio-languages", ElementField::Languages},
            {"age-rating", ElementField::Fsk},         {"storage-medium", ElementField::Medium},
            {"container", ElementField::Location},     {"owner", ElementField::Owner},
            {"rating", ElementField::Rating10},        {"ean", ElementField::Barcode},
            {"description", ElementField::Description}, {"comment", ElementField::Notes},
            {"loan", ElementField::Loan},              {"picture-front", ElementField::Cover},
            {"id", ElementField::Ignore},              {"created", ElementField::Ignore},
            {"modified", ElementField::Ignore},
        },
    };
    return ReadElementCollection(path, kDataCrow, sink, report);
}

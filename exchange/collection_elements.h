#pragma once
// Film lists whose films are elements with one child element per field
// (Griffith, Data Crow, the commercial movie XML): each format names its
// film elements and maps its field names onto the film; the reading is shared.
#include <pugixml.hpp>

#include <string>
#include <vector>

#include "exchange/collection_readers.h"

enum class ElementField {
    Title, Year, Runtime, RuntimeSeconds, Directors, Actors, CastAsRole, Genres, Languages, Fsk, Medium, Owner,
    Location, Rating5, Rating10, Barcode, Description, Notes, Loaned, LentTo, LentOn, Loan, Crew, Cover, Ignore
};

struct ElementFieldName {
    const char* element;
    ElementField field;
};

struct ElementFormat {
    // The root elements the format may have, and the element of one film
    // (found anywhere below the root).
    std::vector<std::string> roots;
    std::string film;
    std::vector<ElementFieldName> fields;
};

bool ReadElementCollection(const std::string& path, const ElementFormat& format, const CollectionSink& sink,
                           CollectionReport& report);

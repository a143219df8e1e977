// GCstar: a .gcs document of type GCfilms. Each film is an <item> whose
// attributes hold the single values and whose child elements hold the long
// texts and the lists (<line><col>...</col></line>). Ratings are 0-10 and
// halved; the age is GCstar's code (0 unknown, 1 all ages, 2 parental
// guidance, else the minimum age).
#include <set>

#include "app/text_ids.h"
#include "exchange/collection_readers.h"
#include "exchange/collection_takeover.h"
#include "exchange/collection_values.h"
#include "exchange/collection_xml.h"
#include "platform/codepage.h"
#include "resources/string_table.h"

namespace {

// The first column of every line of a list field.
std::vector<std::string> Lines(const pugi::xml_node& list) {
    std::vector<std::string> out;
    for (pugi::xml_node line : list.children("line")) {
        std::string v = XmlText(line.child("col"));
        if (!v.empty()) out.push_back(std::move(v));
    }
    // Older files write the list as text, one value per line or comma-separated.
    if (out.empty()) out = SplitNames(XmlText(list), {",", "\n"});
    return out;
}

int FskFromAge(const std::string& age) {
    const int a = FirstNumber(age);
    if (a == 1) return 0;
    if (a < 3) return 5;
    return FskFromText(std::to_string(a));
}

// Attributes GCstar writes for its own bookkeeping.
const std::set<std::string> kBookkeeping = {"id", "number", "added", "seen", "favourite", "rank", "serie"};

}  // namespace

bool ReadGcstarCollection(const std::string& path, const CollectionSink& sink, CollectionReport& report) {
    std::string bytes;
    if (!ReadCollectionBytes(path, bytes, report)) return false;
    pugi::xml_document doc;
    if (!ParseCollectionXml(bytes, path, doc, report)) return false;
    pugi::xml_node collection = doc.child("collection");
    const std::string type = collection.attribute("type").value();
    if (type != "GCfilms") {
        report.error = FormatText(kTextCollectionWrongType, Utf8ToCp1252(path), Utf8ToCp1252(type));
        return false;
    }
    std::vector<CollectionFilm> films;
    for (pugi::xml_node item : collection.children("item")) {
        CollectionFilm film;
        for (pugi::xml_attribute a : item.attributes()) {
            const std::string name = a.name();
            const std::string value = TrimBlanks(Utf8ToCp1252(a.value()));
            if (name == "title") film.title = value;
            else if (name == "date") film.year = YearIn(value);
            else if (name == "time") film.runtime = MinutesIn(value);
            else if (name == "director") film.directors = SplitNames(value, {",", ";"});
            else if (name == "image") film.coverFile = a.value();  // a path: bytes as they are
            else if (name == "borrower") film.lentTo = value == "none" ? "" : value;
            else if (name == "lendDate") film.lentOn = DateIn(value);
            else if (name == "format") film.medium = value;
            else if (name == "place") film.location = value;
            else if (name == "rating") film.rating = RatingFromScale(FirstNumber(value), 10);
            else if (name == "age") film.fsk = FskFromAge(value);
            else if (!value.empty() && value != "0" && !kBookkeeping.count(name)) report.unknownFields.insert(name);
        }
        std::string comment;
        for (pugi::xml_node field : item.children()) {
            if (field.type() != pugi::node_element) continue;
            const std::string name = field.name();
            if (name == "synopsis") film.description = BreaksToLines(XmlText(field));
            else if (name == "comment") comment = BreaksToLines(XmlText(field));
            else if (name == "genre") film.genres = Lines(field);
            else if (name == "actors") film.actors = Lines(field);
            else if (name == "audio") film.languages = Lines(field);
            else if (!XmlText(field).empty() || field.first_child().type() == pugi::node_element)
                report.unknownFields.insert(name);
        }
        if (!comment.empty()) film.description += (film.description.empty() ? "" : "\n\n") + comment;
        if (film.lentTo.empty() && !film.lentOn.IsEmpty()) film.lentTo = LoadString(38224);
        films.push_back(std::move(film));
    }
    for (CollectionFilm& f : films)
        if (!sink(std::move(f))) return false;
    return true;
}

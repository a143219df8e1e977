/*
 * Reads a film collection from XML described by an ElementFormat. The root element must be one of
 * the format's roots, and every element named format.film below it is a film. Each child element
 * of a film is mapped through format.fields to a CollectionFilm field. Helpers cover fields with
 * more than one value: person lists, crew filtered by role, loan blocks and Name-as-Role cast
 * text. Notes and a missing borrower are settled after all fields are read, and films reach the
 * sink only when every item has been parsed.
 */
#include "exchange/collection_elements.h"

#include <algorithm>

#include "app/text_ids.h"
#include "exchange/collection_takeover.h"
#include "exchange/collection_values.h"
#include "exchange/collection_xml.h"
#include "platform/codepage.h"
#include "resources/string_table.h"

namespace {

// Lists written as text: "A / B", "A, B", one per line.
const std::vector<std::string_view> kListSeparators = {" / ", ",", ";", "\n"};

// Griffith's cast: one "Name as Role" per line.
std::vector<std::string> CastAsRole(const std::string& text) {
    std::vector<std::string> out;
    // Everything from " as " on is dropped, so "Name as Role" gives "Name"; a line without " as "
    // is kept whole and empty lines vanish.
    for (std::string line : SplitNames(text, {"\n"})) {
        size_t as = line.find(" as ");
        if (as != std::string::npos) line = TrimBlanks(line.substr(0, as));
        if (!line.empty()) out.push_back(std::move(line));
    }
    return out;
}

// A loan element: whoever it names (a child with "person", "name", "to" or
// "borrower" in its name) and the first date below it.
void ReadLoan(const pugi::xml_node& loan, CollectionFilm& film) {
    for (pugi::xml_node child : loan.children()) {
        if (child.type() != pugi::node_element) continue;
        const std::string name = child.name();
        CDatum date = DateIn(XmlValue(child));
        // A child whose name holds "date" or "start" gives the loan date, and any other child
        // gives the borrower. Only the first non-empty date and the first non-empty borrower are
        // kept.
        if (name.find("date") != std::string::npos || name.find("start") != std::string::npos) {
            if (!date.IsEmpty() && film.lentOn.IsEmpty()) film.lentOn = date;
        } else if (film.lentTo.empty()) {
            film.lentTo = XmlValue(child);
        }
    }
}

// A crew list: members whose role (or job) names a director.
void ReadCrew(const pugi::xml_node& crew, CollectionFilm& film) {
    for (pugi::xml_node member : crew.children()) {
        if (member.type() != pugi::node_element) continue;
        // Role and job are joined and lowercased, so "Director", "Co-Director" or "Regie" match;
        // members with neither are skipped.
        std::string role = Cp1252ToLower(XmlValue(member.child("role")) + XmlValue(member.child("job")));
        if (role.find("direct") == std::string::npos && role.find("regie") == std::string::npos) continue;
        std::string name = XmlValue(member.child("person"));
        // The person child is preferred, and name is used when person is empty.
        if (name.empty()) name = XmlValue(member.child("name"));
        if (!name.empty()) film.directors.push_back(name);
    }
}

// Actors may be elements that hold a person and a role.
std::vector<std::string> People(const pugi::xml_node& list) {
    std::vector<std::string> out;
    bool elements = false;
    for (pugi::xml_node child : list.children()) {
        if (child.type() != pugi::node_element) continue;
        elements = true;
        std::string name = child.child("person") ? XmlValue(child.child("person")) : XmlValue(child);
        if (!name.empty()) out.push_back(std::move(name));
    }
    // Once the list has any child element, each child gives a name, its person child when present;
    // a list of text only is read as Name-as-Role lines.
    return elements ? out : CastAsRole(BreaksToLines(XmlText(list)));
}

void Collect(const pugi::xml_node& node, const std::string& film, std::vector<pugi::xml_node>& out) {
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        // The search does not descend into a match, so a film element nested inside another film
        // is not collected a second time.
        if (film == child.name())
            out.push_back(child);
        else
            Collect(child, film, out);
    }
}

}  // namespace

bool ReadElementCollection(const std::string& path, const ElementFormat& format, const CollectionSink& sink,
                           CollectionReport& report) {
    std::string bytes;
    if (!ReadCollectionBytes(path, bytes, report)) return false;
    pugi::xml_document doc;
    if (!ParseCollectionXml(bytes, path, doc, report)) return false;
    pugi::xml_node root = doc.document_element();
    // A root not listed in format.roots is refused as an unknown collection.
    if (std::find(format.roots.begin(), format.roots.end(), root.name()) == format.roots.end()) {
        report.error = FormatText(kTextCollectionUnknown, Utf8ToCp1252(path));
        return false;
    }
    std::vector<pugi::xml_node> items;
    Collect(root, format.film, items);
    std::vector<CollectionFilm> films;
    for (pugi::xml_node item : items) {
        CollectionFilm film;
        bool loaned = false;
        std::string notes;
        for (pugi::xml_node field : item.children()) {
            if (field.type() != pugi::node_element) continue;
            const std::string name = field.name();
            auto known = std::find_if(format.fields.begin(), format.fields.end(),
                                      [&](const ElementFieldName& f) { return name == f.element; });
            if (known == format.fields.end()) {
                // An unknown element is reported only when it holds text or starts with a child
                // element; empty ones are passed over.
                if (!XmlText(field).empty() || field.first_child().type() == pugi::node_element)
                    report.unknownFields.insert(name);
                continue;
            }
            const std::string value = XmlValue(field);
            switch (known->field) {
                case ElementField::Title: film.title = value; break;
                case ElementField::Year: film.year = YearIn(value); break;
                case ElementField::Runtime: film.runtime = MinutesIn(value); break;
                case ElementField::RuntimeSeconds:
                    // Seconds, or a time of day "h:mm:ss".
                    film.runtime = value.find(':') != std::string::npos ? MinutesIn(value) : FirstNumber(value) / 60;
                    break;
                case ElementField::Directors: film.directors = People(field); break;
                case ElementField::Actors: film.actors = People(field); break;
                case ElementField::CastAsRole: film.actors = CastAsRole(BreaksToLines(XmlText(field))); break;
                case ElementField::Genres: film.genres = XmlValues(field, kListSeparators); break;
                case ElementField::Languages: film.languages = XmlValues(field, kListSeparators); break;
                case ElementField::Fsk: film.fsk = FskFromText(value); break;
                case ElementField::Medium: film.medium = value; break;
                case ElementField::Owner: film.owner = value; break;
                case ElementField::Location: film.location = value; break;
                case ElementField::Rating5: film.rating = RatingFromScale(FirstNumber(value), 5); break;
                case ElementField::Rating10: film.rating = RatingFromScale(FirstNumber(value), 10); break;
                case ElementField::Barcode: film.barcode = value; break;
                case ElementField::Description: film.description = BreaksToLines(XmlText(field)); break;
                // Notes are held apart and appended after the loop, so it does not matter whether
                // they come before or after the description element.
                case ElementField::Notes: notes = BreaksToLines(XmlText(field)); break;
                case ElementField::Loaned: loaned = XmlTrue(value); break;
                case ElementField::LentTo: film.lentTo = value; break;
                case ElementField::LentOn: film.lentOn = DateIn(value); break;
                case ElementField::Loan: ReadLoan(field, film); break;
                case ElementField::Crew: ReadCrew(field, film); break;
                case ElementField::Cover: film.coverFile = TrimBlanks(field.text().get()); break;  // a path: bytes
                case ElementField::Ignore: break;
            }
        }
        // Notes follow after a blank line: description "Plot" and notes "Seen" give
        // "Plot\n\nSeen".
        if (!notes.empty()) film.description += (film.description.empty() ? "" : "\n\n") + notes;
        // A film marked loaned or with a loan date but no borrower gets the borrower text from the
        // string table.
        if ((loaned || !film.lentOn.IsEmpty()) && film.lentTo.empty()) film.lentTo = LoadString(38224);
        films.push_back(std::move(film));
    }
    // The sink sees films only after every item is parsed; a false from it stops the rest.
    for (CollectionFilm& f : films)
        if (!sink(std::move(f))) return false;
    return true;
}

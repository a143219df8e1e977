/*
 * Serves the program's texts by id from one constant array built from each subsystem's .inc file.
 * The first lookup converts every text from UTF-8 to Windows-1252 once into a map. StringTableIds
 * and StringTableDuplicateId read the array itself.
 */
#include "resources/string_table.h"

#include <unordered_map>

#include "platform/codepage.h"

namespace {

struct Entry {
    int id;
    const char* utf8;
};

// Each subsystem keeps its own file of entries so that its texts stay next to
// each other; ids are unique across all files (checked by a test).
constexpr Entry kEntries[] = {
#include "resources/strings/app.inc"
#include "resources/strings/storage.inc"
#include "resources/strings/catalogue.inc"
#include "resources/strings/online.inc"
#include "resources/strings/exchange.inc"
#include "resources/strings/collection.inc"
#include "resources/strings/print.inc"
#include "resources/strings/scanner.inc"
#include "resources/strings/controls.inc"
#include "resources/strings/ui.inc"
#include "resources/strings/commands.inc"
#include "resources/strings/web.inc"
};

const std::unordered_map<int, std::string>& Table() {
    static const std::unordered_map<int, std::string> table = [] {
        std::unordered_map<int, std::string> t;
        // emplace leaves an existing key untouched, so for a repeated id the first entry in
        // include order is the one kept.
        for (const Entry& e : kEntries) t.emplace(e.id, Utf8ToCp1252(e.utf8));
        return t;
    }();
    return table;
}

}  // namespace

// The returned reference stays valid for the whole run, because both the map and the empty
// fallback are statics.
const std::string& LoadString(int id) {
    static const std::string empty;
    auto it = Table().find(id);
    return it == Table().end() ? empty : it->second;
}

bool HasString(int id) { return Table().count(id) != 0; }

std::vector<int> StringTableIds() {
    std::vector<int> ids;
    for (const Entry& e : kEntries) ids.push_back(e.id);
    return ids;
}

// Returns as soon as any count reaches two, so ids 5, 7, 7, 5 give 7, whose second copy comes
// first.
int StringTableDuplicateId() {
    std::unordered_map<int, int> seen;
    for (const Entry& e : kEntries)
        if (++seen[e.id] == 2) return e.id;
    return 0;
}

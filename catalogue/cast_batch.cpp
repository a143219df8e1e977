#include "catalogue/cast_batch.h"

#include <algorithm>
#include <climits>
#include <unordered_map>

#include "catalogue/cast.h"
#include "catalogue/name_rules.h"
#include "storage/record_file.h"

std::vector<int> CastNumbersForNames(const std::vector<CastWanted>& wanted, int* created) {
    std::vector<int> numbers(wanted.size(), 0);
    int made = 0;
    CDarsteller probe;
    CBase* file = probe.GetFile();
    // Match and create under one lock, so that an instance adding the same
    // people at the same moment cannot make twins.
    file->WithAppendLock([&] {
        std::unordered_map<std::string, int> known[2];  // normalised name -> Nummer, first in slot order
        int highest = 0;
        int seen = 0;
        const int slots = file->RecordCount();
        CDarsteller person;
        while (file->Next(person, true)) {
            ++seen;
            // A deleted person's number may still sit in old films: never reuse it.
            highest = std::max(highest, person.Nummer);
            if (person.Belegt != 1) continue;
            std::string key = NormalizeName(person.GetName());
            if (!key.empty()) known[person.Typ == 0 ? 0 : 1].emplace(std::move(key), person.Nummer);
        }
        // Numbers from a partial walk could repeat stored ones.
        const bool mayCreate = seen >= slots && highest < INT_MAX - static_cast<int>(wanted.size());
        int slot = slots;
        for (size_t i = 0; i < wanted.size(); ++i) {
            const int typ = wanted[i].typ == 0 ? 0 : 1;
            std::string key = NormalizeName(wanted[i].name.substr(0, CDataSet::kNameSize - 1));
            if (key.empty()) continue;
            auto hit = known[typ].find(key);
            if (hit != known[typ].end()) {
                numbers[i] = hit->second;
                continue;
            }
            if (!mayCreate) continue;
            CDarsteller fresh;
            fresh.Belegt = 1;
            fresh.Typ = typ;
            fresh.SetName(wanted[i].name);
            fresh.Nummer = highest + 1;
            fresh.Dnr = slot;
            if (!fresh.Save()) return false;
            ++highest;
            ++slot;
            ++made;
            numbers[i] = fresh.Nummer;
            known[typ].emplace(std::move(key), fresh.Nummer);
        }
        return true;
    });
    if (made) CastCache(true);
    if (created) *created = made;
    return numbers;
}

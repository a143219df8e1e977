/*
 * Answers which people hold a normalised name without reading the register for every look-up. Read
 * walks every slot once, noting the highest Nummer, and files each occupied person with a
 * non-empty key under type 0 or 1 as slot and number. Add extends the index with people this
 * process writes. Mark stores the file's stamp after those writes, and Current trusts the index
 * only while the file still shows that stamp.
 */
#include "catalogue/cast_index.h"

#include <algorithm>

#include "catalogue/cast.h"
#include "catalogue/name_rules.h"
#include "storage/record_file.h"

bool CastNameIndex::Current(CBase& file) {
    if (!trusted_) return false;
    FileStamp now;
    // A stamp that cannot be read also withdraws trust, so the caller reads again.
    if (!file.CurrentStamp(now) || !(now == stamp_)) trusted_ = false;
    return trusted_;
}

bool CastNameIndex::Read(CBase& file) {
    Forget();
    const int slots = file.RecordCount();
    int seen = 0;
    CDarsteller person;
    while (file.Next(person, true)) {
        ++seen;
        highest_ = std::max(highest_, person.Nummer);
        if (person.Belegt != 1) continue;
        std::string key = NormalizeName(person.GetName());
        if (!key.empty()) byName_[person.Typ == 0 ? 0 : 1][std::move(key)].push_back({person.Dnr, person.Nummer});
    }
    return seen >= slots;
}

const std::vector<CastNameIndex::Person>* CastNameIndex::Find(int typ, const std::string& key) const {
    const auto& names = byName_[typ == 0 ? 0 : 1];
    auto it = names.find(key);
    return it == names.end() ? nullptr : &it->second;
}

void CastNameIndex::Add(int typ, std::string key, int nummer, int slot) {
    highest_ = std::max(highest_, nummer);
    if (!key.empty()) byName_[typ == 0 ? 0 : 1][std::move(key)].push_back({slot, nummer});
}

void CastNameIndex::Mark(CBase& file) { trusted_ = file.MarkWritten(stamp_); }

void CastNameIndex::Forget() {
    byName_[0].clear();
    byName_[1].clear();
    highest_ = 0;
    trusted_ = false;
}

#pragma once
// The cast register by name, for finding people without reading the register
// for every film (an import takes over thousands of films one by one). Filled
// by one walk over "darsteller.dat" and kept current with the people this
// process appends; trusted only while the file's stamp is the one this
// process's last append left (CBase::MarkWritten), else read again, so that
// people added, renamed or deleted by another instance are seen.
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/file.h"

class CBase;

class CastNameIndex {
public:
    struct Person {
        int slot;
        int nummer;
    };

    // True when nobody has written the file since this process marked it.
    bool Current(CBase& file);
    // Reads the register whole; false when the walk ended early (numbers
    // taken from a partial walk could repeat stored ones).
    bool Read(CBase& file);
    // Occupied people of that type (0 director, else actor) whose normalised
    // name is `key`, in slot order; nullptr when none.
    const std::vector<Person>* Find(int typ, const std::string& key) const;
    // The largest Nummer of any slot, free ones included: a deleted person's
    // number may still sit in old films.
    int Highest() const { return highest_; }
    // A person this process has just written into `slot` under the append lock.
    void Add(int typ, std::string key, int nummer, int slot);
    // After this process's appends, still under the append lock: the index is
    // trusted until anyone writes the file again.
    void Mark(CBase& file);
    void Forget();

private:
    std::unordered_map<std::string, std::vector<Person>> byName_[2];
    int highest_ = 0;
    bool trusted_ = false;
    FileStamp stamp_;
};

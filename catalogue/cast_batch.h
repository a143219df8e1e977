#pragma once
// People for many films at once (taking over a whole collection): one walk of
// the register answers every name, instead of one walk per film.
#include <string>
#include <vector>

struct CastWanted {
    std::string name;  // Windows-1252, cut to 39 characters when created
    int typ = 0;       // 0 director, 1 actor
};

// The Nummer of each wanted person: an existing person of that type whose
// name is equal after NormalizeName, else a new person appended to the
// register (numbered from the file under its append lock, like
// CastRefsFromNames). 0 where a person could not be written or the name is
// empty. `created` counts the new people; the cache is reloaded when any.
std::vector<int> CastNumbersForNames(const std::vector<CastWanted>& wanted, int* created = nullptr);

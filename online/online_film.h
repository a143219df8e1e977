#pragma once
// Records of the online film database as they come off the wire (Windows-1252).
#include <string>
#include <vector>

#include "catalogue/online_quelle.h"

class COnlineFilm {
public:
    int Quelle = kQuelleCinaro;
    int Uid = 0;
    std::string Titel;
    int FSK = 0;                 // 0-4; 5 (no information) only from the newer sources
    int Laufzeit = 0;            // minutes
    std::vector<std::string> Genres;
    std::string Coverlink;
    std::string CoverlinkBig;
    std::vector<std::string> Regie;
    std::vector<std::string> Darsteller;
    std::vector<std::string> Tonformate;  // audio languages
    std::string Beschreibung;
    std::string Originaltitel;
    std::string Herstellungsland;
    int Herstellungsjahr = 0;
    std::string EAN;
    int MediaType = 0;           // 4 = Blu-ray

    void Clear() { *this = COnlineFilm(); }
};

// Result of one search: at most kMaxResults records in response order.
class COnlineSuche {
public:
    static constexpr int kMaxResults = 100;
    std::vector<COnlineFilm> Filme;

    int Count() const { return static_cast<int>(Filme.size()); }
    void Clear() { Filme.clear(); }
};

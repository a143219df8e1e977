#pragma once
// The film database a film was taken from, kept in the film (OnlineQuelle):
// films of the original protocol read 0 from older files. Covers are named by
// database and id, so equal ids of two databases never share a picture.
#include <string>

enum OnlineQuelle { kQuelleCinaro = 0, kQuelleTmdb = 1, kQuelleWikidata = 2, kQuelleCount = 3 };

// "dvd%d.jpg" for the original protocol, "tmdb%d.jpg", "wikidata%d.jpg".
std::string OnlineCoverName(int quelle, int id);
// "xxl%d.jpg" for the original protocol, "xxl-tmdb%d.jpg", "xxl-wikidata%d.jpg".
std::string OnlineLargeCoverName(int quelle, int id);

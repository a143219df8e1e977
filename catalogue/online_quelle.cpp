/*
 * Builds cover file names from the film's source database and id; any source without a prefix
 * falls back to the original naming.
 */
#include "catalogue/online_quelle.h"

namespace {
const char* Prefix(int quelle) {
    switch (quelle) {
        case kQuelleTmdb: return "tmdb";
        case kQuelleWikidata: return "wikidata";
        default: return "";
    }
}
}  // namespace

std::string OnlineCoverName(int quelle, int id) {
    const std::string prefix = Prefix(quelle);
    // Source 1 with id 42 gives "tmdb42.jpg". Source 0 or an unknown source with id 42 gives
    // "dvd42.jpg".
    return (prefix.empty() ? std::string("dvd") : prefix) + std::to_string(id) + ".jpg";
}

std::string OnlineLargeCoverName(int quelle, int id) {
    const std::string prefix = Prefix(quelle);
    return "xxl" + (prefix.empty() ? std::string() : "-" + prefix) + std::to_string(id) + ".jpg";
}

#pragma once
// The JSON API's documents.
#include <nlohmann/json.hpp>
#include <vector>

#include "web/web_catalogue.h"

// One film: the list's fields, or every field with `full`.
nlohmann::json FilmJson(const WebFilm& film, bool full);
// {"gesamt": n, "ab": offset, "filme": [...]} for one page of the films.
nlohmann::json FilmPageJson(const std::vector<const WebFilm*>& films, size_t offset, size_t limit);
nlohmann::json CategoriesJson(const WebSnapshot& snap);

#pragma once
// The catalogue's pages as HTML, the same for the server and for the static
// folder; only the addresses differ. Every text from the catalogue is escaped.
#include <string>
#include <vector>

#include "web/web_catalogue.h"

// Where the pages point: the server's routes or the static folder's files.
struct WebLinks {
    bool served = true;
    std::string Film(int nummer) const;
    std::string Thumb(int nummer) const;
    std::string Cover(int nummer) const;
    std::string Asset(const std::string& name) const;  // "app.css", "app.js"
    std::string Home() const;
};

std::string HtmlEscape(const std::string& utf8);
std::string UrlEncode(const std::string& text);

// "1 Film" / "%d Filme".
std::string FilmCountText(size_t count);

// List rows; `withThumb(nummer)` tells whether a film has a picture to show.
std::string RenderFilmRows(const std::vector<const WebFilm*>& films, size_t from, size_t to, const WebLinks& links,
                           const std::vector<bool>* hasThumb = nullptr);

// The list page. Served: one page of `pageSize` rows from `offset` under the
// filter, with a link to the next page. Static: every film, filtered in the browser.
std::string RenderListPage(const WebSnapshot& snap, const WebFilter& filter, size_t offset, size_t pageSize,
                           const WebLinks& links, const std::vector<bool>* hasThumb = nullptr);

// The query string of a filter (without "?"), for links to further pages.
std::string FilterQuery(const WebFilter& filter);

std::string RenderFilmPage(const WebFilm& film, const WebLinks& links, bool hasCover, bool hasLargeCover);

// "Habe ich?": the question, and the answer when `query` is not empty.
std::string RenderHavePage(const WebSnapshot& snap, const std::string& query, const WebLinks& links);

std::string RenderMessagePage(const std::string& title, const std::string& text, const WebLinks& links);

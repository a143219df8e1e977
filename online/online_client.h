#pragma once
// Client of the online film database: search by text, get by uid (with its
// cover), and the large cover for printing. Blocking, on the calling thread.
#include <string>

#include "online/http_transfer.h"
#include "online/online_film.h"

// The endpoints from the settings file (keys "OnlineDB" and "ShopLink"),
// without a trailing slash.
std::string OnlineDbEndpoint();
std::string ShopLinkEndpoint();

class COnlineClient {
public:
    COnlineClient();  // endpoint from the settings
    explicit COnlineClient(std::string endpoint);

    // The result of the last search (cleared before every search).
    COnlineSuche Suche;
    // Stall and total time limits of every request (the byte cap comes from Caps).
    HttpOptions Options;
    // The most each kind of request accepts; a longer reply fails the request.
    struct ByteCaps {
        std::size_t search = 16u << 20;
        std::size_t get = 4u << 20;
        std::size_t cover = 20u << 20;
        std::size_t largeCover = 64u << 20;
    };
    ByteCaps Caps;

    // True when the request was made and its body read (also with 0 films).
    bool Search(const std::string& text);
    // True when the request succeeded and the record has a title. With
    // withCover and a cover link, the cover is stored as "dvd<uid>.jpg" in the
    // picture folder; a cover that cannot be fetched empties the link.
    bool Get(int uid, COnlineFilm& record, bool withCover);
    // Stores "xxl<uid>.jpg" in the large-cover folder when there is a link;
    // true whether or not a picture was stored.
    bool DownloadLargeCover(COnlineFilm& record);

    const std::string& Endpoint() const { return endpoint_; }
    std::string SearchUrl(const std::string& text) const;
    std::string GetUrl(int uid) const;

private:
    HttpOptions Limited(std::size_t cap) const;
    std::string endpoint_;
};

#pragma once
// libcurl, loaded when the first request is made rather than at program start:
// the command-line tool's offline commands then start without loading it and
// the two dozen libraries it pulls in.
#include <curl/curl.h>

struct CurlLibrary {
    CURLcode (*global_init)(long flags);
    CURL* (*easy_init)();
    void (*easy_cleanup)(CURL* curl);
    CURLcode (*easy_setopt)(CURL* curl, CURLoption option, ...);
    CURLcode (*easy_getinfo)(CURL* curl, CURLINFO info, ...);
    CURLcode (*easy_perform)(CURL* curl);
    curl_slist* (*slist_append)(curl_slist* list, const char* text);
    void (*slist_free_all)(curl_slist* list);
};

// The loaded and initialised library, or nullptr when it cannot be loaded (a
// request then fails like one to an unreachable server). Thread-safe.
const CurlLibrary* Curl();

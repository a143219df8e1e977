#pragma once
// Blocking HTTP GETs on libcurl: one session per call, user agent "Cinaro",
// never from a cache, the system's proxy settings honoured (loopback bypassed).
#include <string>

struct HttpOptions {
    // A connect or a transfer that stalls this long ends with a failure.
    int timeoutSeconds = 20;
};

// Reads the whole body. False on any transport failure or a non-success status.
bool HttpGetText(const std::string& url, std::string& body, const HttpOptions& options = {});

// Streams the body into a file in chunks of up to 30000 bytes. The file is
// written next to the target and renamed over it only after a complete
// success, so a broken transfer leaves no half picture behind.
bool HttpDownloadFile(const std::string& url, const std::string& path,
                      const HttpOptions& options = {});

#pragma once
// Blocking HTTP GETs on libcurl: one session per call, user agent "Cinaro",
// never from a cache, the system's proxy settings honoured (loopback bypassed).
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

struct HttpOptions {
    // A connect or a transfer that stalls this long ends with a failure.
    int timeoutSeconds = 20;
    // A request that is still running after this long ends with a failure,
    // however slowly data keeps coming.
    int totalSeconds = 60;
    // A body longer than this ends the request with a failure; 0 = no cap.
    std::size_t maxBytes = 0;
};

// Reads the whole body. False on any transport failure, a non-success status
// or a limit reached; the body is then empty.
bool HttpGetText(const std::string& url, std::string& body, const HttpOptions& options = {});

// Streams the body into a file in chunks of up to 30000 bytes. The bytes go
// to a temporary that takes the target's name only after a complete success,
// so a broken or killed transfer leaves no half picture behind.
// With a check, the body is shown to it piece by piece and kept only when it
// accepts the whole (a server may send an error page with a success status).
struct BodyCheck {
    std::function<void(const unsigned char* data, std::size_t length)> feed;
    std::function<bool()> accepts;
};
bool HttpDownloadFile(const std::string& url, const std::string& path,
                      const HttpOptions& options = {}, const BodyCheck* check = nullptr);

// A request of the film sources, which need more than a body: extra header
// lines, their own user agent, and the status and Retry-After of a refusal.
struct HttpRequest {
    std::string url;
    std::vector<std::string> headers;  // "Name: value" lines
    std::string userAgent = "Cinaro";
};

struct HttpReply {
    bool transferred = false;  // a complete answer arrived (any status)
    long status = 0;
    int retryAfterSeconds = -1;  // from a Retry-After in seconds; -1 without one
    std::string body;            // only of a 2xx answer
};

// Like HttpGetText, but a non-success status is reported in the reply rather
// than being a transport failure. False when no complete answer arrived
// (unreachable, time limit, cap, broken transfer).
bool HttpFetch(const HttpRequest& request, HttpReply& reply, const HttpOptions& options = {});

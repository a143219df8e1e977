/*
 * Performs the program's HTTP transfers on libcurl easy sessions that NewSession configures alike:
 * web protocols only, timeouts from HttpOptions, no connection reuse, and a proxy bypass for this
 * machine. HttpFetch keeps the status and Retry-After of any complete answer, and HttpGetText
 * returns only a 2xx body. HttpDownloadFile streams into a TempFile that is committed only after
 * success and the optional body check. Write callbacks count bytes through Received and stop a
 * transfer past maxBytes by returning a short count, which libcurl treats as an error.
 */
#include "online/http_transfer.h"

#include <cctype>
#include <cstdlib>
#include <memory>

#include "online/curl_library.h"
#include "platform/temp_file.h"

namespace {

// Sessions and header lists are only created after Curl() returned non-null, so these deleters can
// call through it.
struct EasyDeleter {
    void operator()(CURL* c) const { Curl()->easy_cleanup(c); }
};
using Easy = std::unique_ptr<CURL, EasyDeleter>;

struct HeaderListDeleter {
    void operator()(curl_slist* l) const { Curl()->slist_free_all(l); }
};

std::string NoProxyList() {
    // Requests to this machine never go through a proxy; the user's own
    // exceptions (no_proxy) still apply.
    std::string list = "localhost,127.0.0.1,::1";
    for (const char* name : {"no_proxy", "NO_PROXY"}) {
        const char* v = std::getenv(name);
        if (v && *v) {
            list = std::string(v) + "," + list;
            break;
        }
    }
    return list;
}

Easy NewSession(const std::string& url, const HttpOptions& options, curl_slist* headers,
                const char* userAgent = "Cinaro") {
    Easy easy(Curl()->easy_init());
    // A failed easy_init returns an empty handle, which callers test.
    if (!easy) return easy;
    CURL* c = easy.get();
    // The variadic setopt needs long for numeric options, hence the L suffixes and casts. Besides
    // the total time limit, a transfer slower than 1 byte per second for timeoutSeconds is
    // aborted.
    const auto set = Curl()->easy_setopt;
    set(c, CURLOPT_URL, url.c_str());
    set(c, CURLOPT_USERAGENT, userAgent);
    set(c, CURLOPT_NOSIGNAL, 1L);
    set(c, CURLOPT_FOLLOWLOCATION, 1L);
    set(c, CURLOPT_MAXREDIRS, 5L);
    // Links arrive from the service: only web addresses may be fetched.
    set(c, CURLOPT_PROTOCOLS_STR, "http,https");
    set(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(c, CURLOPT_CONNECTTIMEOUT, static_cast<long>(options.timeoutSeconds));
    set(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    set(c, CURLOPT_LOW_SPEED_TIME, static_cast<long>(options.timeoutSeconds));
    set(c, CURLOPT_TIMEOUT, static_cast<long>(options.totalSeconds));
    // Refused at once when the server announces a larger body.
    if (options.maxBytes > 0)
        set(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
    set(c, CURLOPT_BUFFERSIZE, 30000L);
    set(c, CURLOPT_FRESH_CONNECT, 1L);
    set(c, CURLOPT_FORBID_REUSE, 1L);
    std::string noProxy = NoProxyList();
    set(c, CURLOPT_NOPROXY, noProxy.c_str());  // copied by libcurl
    set(c, CURLOPT_HTTPHEADER, headers);
    return easy;
}

// Asks servers and proxies along the way not to answer from a stored copy; every header list
// starts with these two lines.
curl_slist* NoCacheHeaders() {
    curl_slist* l = Curl()->slist_append(nullptr, "Cache-Control: no-cache");
    return Curl()->slist_append(l, "Pragma: no-cache");
}

// Only a finished transfer with a 2xx status counts; a 404 page that arrived whole still fails.
bool Succeeded(CURL* c, CURLcode rc) {
    if (rc != CURLE_OK) return false;
    long status = 0;
    Curl()->easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    return status >= 200 && status < 300;
}

// Counts what arrives against the cap; a body without a length announced is
// stopped as soon as it passes it.
struct Received {
    std::size_t bytes = 0;
    std::size_t cap = 0;

    // A cap of 0 means no limit. With a cap of 100, chunks of 60 and then 50 bytes make the second
    // call return false, with bytes at 110.
    bool Take(std::size_t n) {
        bytes += n;
        return cap == 0 || bytes <= cap;
    }
};

struct TextSink {
    std::string* body;
    Received received;
};

size_t AppendToString(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<TextSink*>(user);
    size_t n = size * count;
    // Returning 0 instead of n makes libcurl abort with a write error, so an oversized body ends
    // as a failed request.
    if (!sink->received.Take(n)) return 0;
    sink->body->append(data, n);
    return n;
}

struct FileSink {
    CURL* curl = nullptr;
    TempFile* file = nullptr;
    const BodyCheck* check = nullptr;
    Received received;
    bool rejected = false;
};

size_t AppendToFile(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<FileSink*>(user);
    long status = 0;
    // Checked on every chunk, so the body of an error answer is never written into the file; the
    // first such chunk aborts the transfer and marks the sink.
    Curl()->easy_getinfo(sink->curl, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status >= 300) {
        sink->rejected = true;  // an error page is not a picture
        return 0;
    }
    size_t n = size * count;
    if (!sink->received.Take(n)) return 0;
    // The check sees exactly the bytes that are written, in order.
    if (sink->check) sink->check->feed(reinterpret_cast<const unsigned char*>(data), n);
    return sink->file->Write(data, n) ? n : 0;
}

// Keeps the Retry-After of the final answer (seconds only; a date is ignored).
size_t ReadHeader(char* data, size_t size, size_t count, void* user) {
    auto* reply = static_cast<HttpReply*>(user);
    size_t n = size * count;
    std::string line(data, n);
    // Clearing the value at each status line means a Retry-After sent with a redirect does not
    // carry over to the final answer.
    if (line.rfind("HTTP/", 0) == 0) reply->retryAfterSeconds = -1;  // a new answer (after a redirect)
    const std::string name = "retry-after:";
    // The name is matched without letter case and only at the start of the line. The line still
    // ends in CRLF, which stops the digit scan.
    if (line.size() > name.size()) {
        std::string head = line.substr(0, name.size());
        for (char& ch : head) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        if (head == name) {
            size_t i = name.size();
            while (i < line.size() && line[i] == ' ') ++i;
            long v = 0;
            size_t digits = 0;
            // At most nine digits are read, which keeps v below 10^9 so the int cast cannot
            // overflow. "Retry-After: 120" gives 120; a date has no leading digits and leaves the
            // -1 set by the status line.
            for (; i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])) && digits < 9; ++i, ++digits)
                v = v * 10 + (line[i] - '0');
            if (digits > 0) reply->retryAfterSeconds = static_cast<int>(v);
        }
    }
    return n;
}

}  // namespace

bool HttpFetch(const HttpRequest& request, HttpReply& reply, const HttpOptions& options) {
    // Starts from a default reply, so no status, body or Retry-After from an earlier call
    // survives.
    reply = HttpReply();
    if (!Curl()) return false;
    curl_slist* list = NoCacheHeaders();
    // Caller headers follow the no-cache pair. The list is declared before the session, so it
    // outlives easy_perform and is freed after the session ends.
    for (const std::string& h : request.headers) list = Curl()->slist_append(list, h.c_str());
    std::unique_ptr<curl_slist, HeaderListDeleter> headers(list);
    Easy easy = NewSession(request.url, options, headers.get(), request.userAgent.c_str());
    if (!easy) return false;
    std::string body;
    // A maxBytes of 0 leaves the body uncapped.
    TextSink sink{&body, {0, options.maxBytes}};
    Curl()->easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, AppendToString);
    Curl()->easy_setopt(easy.get(), CURLOPT_WRITEDATA, &sink);
    Curl()->easy_setopt(easy.get(), CURLOPT_HEADERFUNCTION, ReadHeader);
    Curl()->easy_setopt(easy.get(), CURLOPT_HEADERDATA, &reply);
    CURLcode rc = Curl()->easy_perform(easy.get());
    // A transport failure leaves no answer to wait for, so any Retry-After already read is
    // dropped.
    if (rc != CURLE_OK) {
        reply.retryAfterSeconds = -1;
        return false;
    }
    Curl()->easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &reply.status);
    reply.transferred = true;
    // Only a 2xx body is handed back; the status and Retry-After of other answers still reach the
    // caller for its retry choice.
    if (reply.status >= 200 && reply.status < 300) reply.body = std::move(body);
    return true;
}

bool HttpGetText(const std::string& url, std::string& body, const HttpOptions& options) {
    body.clear();
    if (!Curl()) return false;
    std::unique_ptr<curl_slist, HeaderListDeleter> headers(NoCacheHeaders());
    Easy easy = NewSession(url, options, headers.get());
    if (!easy) return false;
    TextSink sink{&body, {0, options.maxBytes}};
    Curl()->easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, AppendToString);
    Curl()->easy_setopt(easy.get(), CURLOPT_WRITEDATA, &sink);
    CURLcode rc = Curl()->easy_perform(easy.get());
    if (Succeeded(easy.get(), rc)) return true;
    // The partial body is dropped and its memory released, so a failed transfer keeps nothing.
    body.clear();
    body.shrink_to_fit();
    return false;
}

bool HttpDownloadFile(const std::string& url, const std::string& path, const HttpOptions& options,
                      const BodyCheck* check) {
    if (!Curl()) return false;
    std::unique_ptr<curl_slist, HeaderListDeleter> headers(NoCacheHeaders());
    Easy easy = NewSession(url, options, headers.get());
    if (!easy) return false;
    // Only Commit puts the file at path; every earlier return leaves the temporary uncommitted.
    TempFile file(path);
    if (!file.IsOpen()) return false;
    FileSink sink;
    sink.curl = easy.get();
    sink.file = &file;
    sink.received.cap = options.maxBytes;
    sink.check = check;
    Curl()->easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, AppendToFile);
    Curl()->easy_setopt(easy.get(), CURLOPT_WRITEDATA, &sink);
    CURLcode rc = Curl()->easy_perform(easy.get());
    // A failed transfer, a non-2xx status or a rejected chunk each discard the download.
    if (!Succeeded(easy.get(), rc) || sink.rejected) return false;  // the temporary goes
    // The body check judges the whole stream only after its last byte has arrived.
    if (check && !check->accepts()) return false;
    return file.Commit();
}

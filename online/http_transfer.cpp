#include "online/http_transfer.h"

#include <curl/curl.h>

#include <cstdlib>
#include <memory>
#include <mutex>

#include "platform/temp_file.h"

namespace {

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct EasyDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
using Easy = std::unique_ptr<CURL, EasyDeleter>;

struct HeaderListDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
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

Easy NewSession(const std::string& url, const HttpOptions& options, curl_slist* headers) {
    GlobalInit();
    Easy easy(curl_easy_init());
    if (!easy) return easy;
    CURL* c = easy.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_USERAGENT, "Cinaro");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    // Links arrive from the service: only web addresses may be fetched.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, static_cast<long>(options.timeoutSeconds));
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, static_cast<long>(options.timeoutSeconds));
    curl_easy_setopt(c, CURLOPT_TIMEOUT, static_cast<long>(options.totalSeconds));
    // Refused at once when the server announces a larger body.
    if (options.maxBytes > 0)
        curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
    curl_easy_setopt(c, CURLOPT_BUFFERSIZE, 30000L);
    curl_easy_setopt(c, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(c, CURLOPT_FORBID_REUSE, 1L);
    std::string noProxy = NoProxyList();
    curl_easy_setopt(c, CURLOPT_NOPROXY, noProxy.c_str());  // copied by libcurl
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
    return easy;
}

curl_slist* NoCacheHeaders() {
    curl_slist* l = curl_slist_append(nullptr, "Cache-Control: no-cache");
    return curl_slist_append(l, "Pragma: no-cache");
}

bool Succeeded(CURL* c, CURLcode rc) {
    if (rc != CURLE_OK) return false;
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    return status >= 200 && status < 300;
}

// Counts what arrives against the cap; a body without a length announced is
// stopped as soon as it passes it.
struct Received {
    std::size_t bytes = 0;
    std::size_t cap = 0;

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
    if (!sink->received.Take(n)) return 0;
    sink->body->append(data, n);
    return n;
}

struct FileSink {
    CURL* curl = nullptr;
    TempFile* file = nullptr;
    Received received;
    bool rejected = false;
};

size_t AppendToFile(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<FileSink*>(user);
    long status = 0;
    curl_easy_getinfo(sink->curl, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status >= 300) {
        sink->rejected = true;  // an error page is not a picture
        return 0;
    }
    size_t n = size * count;
    if (!sink->received.Take(n)) return 0;
    return sink->file->Write(data, n) ? n : 0;
}

}  // namespace

bool HttpGetText(const std::string& url, std::string& body, const HttpOptions& options) {
    body.clear();
    std::unique_ptr<curl_slist, HeaderListDeleter> headers(NoCacheHeaders());
    Easy easy = NewSession(url, options, headers.get());
    if (!easy) return false;
    TextSink sink{&body, {0, options.maxBytes}};
    curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, AppendToString);
    curl_easy_setopt(easy.get(), CURLOPT_WRITEDATA, &sink);
    CURLcode rc = curl_easy_perform(easy.get());
    if (Succeeded(easy.get(), rc)) return true;
    body.clear();
    body.shrink_to_fit();
    return false;
}

bool HttpDownloadFile(const std::string& url, const std::string& path, const HttpOptions& options) {
    std::unique_ptr<curl_slist, HeaderListDeleter> headers(NoCacheHeaders());
    Easy easy = NewSession(url, options, headers.get());
    if (!easy) return false;
    TempFile file(path);
    if (!file.IsOpen()) return false;
    FileSink sink;
    sink.curl = easy.get();
    sink.file = &file;
    sink.received.cap = options.maxBytes;
    curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, AppendToFile);
    curl_easy_setopt(easy.get(), CURLOPT_WRITEDATA, &sink);
    CURLcode rc = curl_easy_perform(easy.get());
    if (!Succeeded(easy.get(), rc) || sink.rejected) return false;  // the temporary goes
    return file.Commit();
}

#pragma once
// The read-only web catalogue on the home network: pages, covers and a JSON
// API over HTTP, each request only with the access key (from the address or
// the cookie the first visit sets). Only GET and HEAD.
#include <memory>
#include <string>

namespace httplib {
class Server;
}

class WebCatalogue;
class ThumbnailCache;
class RateLimiter;

class WebServer {
public:
    // requestsPerSecond: what one client may ask for steadily (four times that at once).
    explicit WebServer(std::string key, double requestsPerSecond = 60.0);
    ~WebServer();

    // Binds to the address and port (0: any free port); false when it cannot.
    bool Bind(const std::string& address, int port);
    int Port() const { return port_; }
    // Serves until Stop; false when serving failed.
    bool Run();
    void Stop();

    // The first snapshot, read now rather than at the first request.
    void Prepare();

private:
    void Routes();
    std::string key_;
    int port_ = 0;
    std::unique_ptr<httplib::Server> server_;
    std::unique_ptr<WebCatalogue> catalogue_;
    std::unique_ptr<ThumbnailCache> thumbs_;
    std::unique_ptr<RateLimiter> limiter_;
};

// The address to open on another device: the bound address, or for all
// interfaces this machine's first non-loopback IPv4 address (127.0.0.1 when
// it has none), with the port and the key.
std::string WebAddress(const std::string& bindAddress, int port, const std::string& key);

inline constexpr int kDefaultWebPort = 8809;
inline constexpr size_t kWebPageSize = 40;

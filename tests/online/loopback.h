#pragma once
// Servers on ephemeral loopback ports for the client tests: cpp-httplib for
// well-formed answers, raw sockets for the misbehaving ones.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LoopbackHttp {
public:
    httplib::Server http;

    LoopbackHttp() = default;
    ~LoopbackHttp() { Stop(); }

    // Call after adding the handlers.
    void Start() {
        // Recorded before the answer goes out, so a test sees every request it made.
        http.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response&) {
            std::lock_guard<std::mutex> lock(mutex_);
            targets_.push_back(req.target);
            agents_.push_back(req.get_header_value("User-Agent"));
            return httplib::Server::HandlerResponse::Unhandled;
        });
        port_ = http.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { http.listen_after_bind(); });
        while (!http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void Stop() {
        http.stop();
        if (thread_.joinable()) thread_.join();
    }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::vector<std::string> Targets() {
        std::lock_guard<std::mutex> lock(mutex_);
        return targets_;
    }
    std::vector<std::string> Agents() {
        std::lock_guard<std::mutex> lock(mutex_);
        return agents_;
    }

private:
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::string> targets_;
    std::vector<std::string> agents_;
};

// A TCP listener that answers every connection with a fixed behaviour.
class RawServer {
public:
    enum Mode {
        kReset,        // accept, then close with RST
        kSilent,       // accept and never answer
        kStallInBody,  // send headers and part of the body, then nothing
        kCutOff,       // send headers and part of the body, then close
    };

    explicit RawServer(Mode mode) : mode_(mode) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(fd_, 8);
        socklen_t len = sizeof a;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { Loop(); });
    }
    ~RawServer() {
        stop_ = true;
        shutdown(fd_, SHUT_RDWR);
        close(fd_);
        if (thread_.joinable()) thread_.join();
        for (int c : clients_) close(c);
    }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // A port on which nothing listens.
    static int ClosedPort() {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        close(fd);
        return ntohs(a.sin_port);
    }

private:
    void Loop() {
        while (!stop_) {
            int c = accept(fd_, nullptr, nullptr);
            if (c < 0) return;
            char buf[4096];
            ssize_t got = recv(c, buf, sizeof buf, 0);
            (void)got;
            if (mode_ == kReset) {
                linger l{1, 0};
                setsockopt(c, SOL_SOCKET, SO_LINGER, &l, sizeof l);
                close(c);
                continue;
            }
            if (mode_ == kCutOff) {
                std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                   "Content-Length: 5000\r\n\r\n{\"page\": 1, \"results\": [";
                ssize_t sent = send(c, head.data(), head.size(), MSG_NOSIGNAL);
                (void)sent;
                close(c);
                continue;
            }
            if (mode_ == kStallInBody) {
                std::string head =
                    "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n<DVDDB>\n<UID>5</UID>\n";
                ssize_t sent = send(c, head.data(), head.size(), MSG_NOSIGNAL);
                (void)sent;
            }
            clients_.push_back(c);  // kept open without answering further
        }
    }

    Mode mode_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::vector<int> clients_;
};

#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace server {

// The key lines the program looks for, each ended by CR LF so that a reader
// going line by line finds it without waiting for the connection to close.
// The address is enciphered with the build's alphabet and key, host and port
// each on its own.
std::string addressLine(const std::string& publicHost, uint16_t gamePort);
std::string versionLine(const std::string& version);
std::string downloadPage(const std::string& version);

// The web pages on their own port and thread: the rendezvous page
// ("/brivolaserver/?req=GET_ADDR"), the version page
// ("/product_version/?product_id=brivola") and the download page
// ("/downloads/"). Anything else is a 404.
class WebPages {
public:
    WebPages(const std::string& publicHost, uint16_t gamePort, const std::string& version);
    ~WebPages();
    WebPages(const WebPages&) = delete;
    WebPages& operator=(const WebPages&) = delete;

    // Binds the port (0: one the system picks) and starts serving; false
    // when the port cannot be bound.
    bool start(const std::string& address, uint16_t port);
    uint16_t port() const { return boundPort; }
    void stop();

private:
    std::unique_ptr<httplib::Server> http;
    std::thread thread;
    std::atomic<bool> listenEnded{false};
    uint16_t boundPort = 0;
};

} // namespace server

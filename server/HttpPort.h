#pragma once

#include "server/Asio.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>

namespace server {

// A small HTTP/1.1 server on the game server's event loop (Boost.Beast), for
// its web pages and its metrics: so a slow caller holds no thread. One
// request per connection, GET only and without a body; the request line and
// headers hold at most HEADER_BYTES and must arrive whole within the request
// timeout, and the answer closes the connection. At most `maxConnections`
// are open at once: a newcomer past that closes the oldest, which is the one
// taking longest over its request.
class HttpPort {
public:
    static constexpr std::size_t HEADER_BYTES = 8 * 1024;

    struct Limits {
        std::size_t maxConnections = 1000;
        std::chrono::milliseconds requestTimeout{5000};
    };
    struct Reply {
        unsigned status = 200;
        std::string contentType = "text/plain";
        std::string body;
    };
    // The answer to a GET of `target` (path and query).
    using Handler = std::function<Reply(std::string_view target)>;

    HttpPort(asio::io_context& io, Limits limits, Handler handler);
    ~HttpPort();
    HttpPort(const HttpPort&) = delete;
    HttpPort& operator=(const HttpPort&) = delete;

    // Binds (port 0: one the system picks) and starts accepting; false and
    // the reason in `error` when the port cannot be bound.
    bool start(const std::string& address, uint16_t port, std::string& error);
    uint16_t port() const { return boundPort; }
    std::size_t connections() const { return open.size(); }
    // Stops accepting and closes every connection.
    void stop();

    class Connection;

private:
    void accept();
    void admit(tcp::socket socket);

    Limits limits;
    Handler handler;
    tcp::acceptor acceptor;
    asio::steady_timer acceptRetry;
    // Oldest first.
    std::list<std::shared_ptr<Connection>> open;
    uint16_t boundPort = 0;
};

} // namespace server

#pragma once

#include "server/ServerOptions.h"

#include <cstdint>
#include <memory>
#include <string>

namespace server {

// The game server: one Boost.Asio event loop that accepts connections on the
// game port, one session per connection, the lobby behind them, and on the
// same loop the web pages on their own port and, when asked, the metrics on
// a loopback port. start binds the ports; run serves until stop, which any
// thread may call.
class GameServer {
public:
    explicit GameServer(ServerOptions options);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    bool start();
    void run();
    void stop();
    // True once the server stopped because it could not do what it was
    // started for: a node whose name another living node holds.
    bool failed() const;
    // Stops on SIGINT and SIGTERM (for the executable).
    void stopOnSignals();

    uint16_t gamePort() const;
    uint16_t webPort() const;
    uint16_t metricsPort() const;
    // Game connections open now, registered or not (any thread).
    std::size_t connections() const;
    // Game connections it takes at once, after the descriptor limit.
    std::size_t maxConnections() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace server

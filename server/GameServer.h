#pragma once

#include "server/ServerOptions.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace server {

// The game server: one Asio event loop that accepts connections on the game
// port, one session per connection, the lobby behind them, and the web pages
// on their own port. start binds both ports; run serves until stop, which
// any thread may call.
class GameServer {
public:
    explicit GameServer(ServerOptions options);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    bool start();
    void run();
    void stop();
    // Stops on SIGINT and SIGTERM (for the executable).
    void stopOnSignals();

    uint16_t gamePort() const;
    uint16_t webPort() const;
    // Connections open now, registered or not.
    std::size_t connections() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace server

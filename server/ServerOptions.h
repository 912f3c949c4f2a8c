#pragma once

#include <BuildConfig.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace server {

// How a game server runs: its flags, and a few settings only tests change.
struct ServerOptions {
    uint16_t port = 4711;                 // --port: the game
    uint16_t webPort = 80;                // --web-port: the web pages
    std::string publicHost = "127.0.0.1"; // --public-host: the address published
    std::string version = build::version; // --version: the version published
    std::size_t maxConnections = 10000;   // --max-connections
    bool referee = true;                  // --referee on|off: judge every move

    // Not flags: a public server listens on every interface.
    std::string bindAddress = "0.0.0.0";
    std::size_t maxQueuedBytes = 256 * 1024;
    std::chrono::milliseconds invitationTimeout{30000};
    std::size_t listedUsers = 256;
    // One line per event; null for none.
    std::FILE* logTo = stdout;
};

// Reads the flags (each followed by its value); an empty optional and a text
// in `error` for anything else, including a port outside 0..65535.
std::optional<ServerOptions> parseServerOptions(const std::vector<std::string>& args,
                                                std::string& error);

} // namespace server

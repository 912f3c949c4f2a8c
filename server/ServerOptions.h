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
// Every bound the server keeps is here, named, with its default.
struct ServerOptions {
    uint16_t port = 4711;                  // --port: the game
    uint16_t webPort = 80;                 // --web-port: the web pages
    std::string publicHost = "127.0.0.1";  // --public-host: the address published
    std::string version = build::version;  // --version: the version published
    std::size_t maxConnections = 10000;    // --max-connections: game connections at once
    std::string listenAddress = "0.0.0.0"; // --listen: the address of both ports
    uint16_t metricsPort = 0;              // --metrics-port: loopback only
    bool metricsEnabled = false;           // set by --metrics-port other than 0
    // --max-unregistered-per-address and --max-registered-per-address: game
    // connections from one address before and after their name is taken
    // (raise them for players behind one NAT).
    std::size_t maxUnregisteredPerAddress = 32;
    std::size_t maxRegisteredPerAddress = 64;
    std::size_t maxWebConnections = 1000; // --max-web-connections
    bool referee = true;                  // --referee on|off: judge every move
    // --redis HOST:PORT and --node-name NAME: one node of several joined
    // through Redis; without them the single server.
    std::string redisHost;
    uint16_t redisPort = 0;
    std::string nodeName;
    // --entry least|self: a node's rendezvous page names the node with the
    // fewest connections, or the node itself (tests place players by node).
    bool entryLeastLoaded = true;

    // Not flags.
    std::size_t maxQueuedBytes = 256 * 1024;
    std::chrono::milliseconds registrationTimeout{10000};
    std::chrono::milliseconds webRequestTimeout{5000};
    std::chrono::milliseconds invitationTimeout{30000};
    std::size_t listedUsers = 256;
    std::chrono::milliseconds listInterval{250};
    std::chrono::milliseconds nodeHeartbeat{1000};
    std::chrono::milliseconds nodeExpiry{3000};
    // One line per event; null for none.
    std::FILE* logTo = stdout;
};

// Reads the flags (each followed by its value); an empty optional and a text
// in `error` for anything else, including a port outside 0..65535.
std::optional<ServerOptions> parseServerOptions(const std::vector<std::string>& args,
                                                std::string& error);

// The usage line of brivola-server.
extern const char SERVER_USAGE[];

} // namespace server

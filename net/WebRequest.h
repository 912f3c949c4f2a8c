#pragma once

#include <optional>
#include <string>
#include <string_view>

// One plain HTTP/1.1 GET to the maker's web server, the form shared by the
// rendezvous and the update check: the request carries only a Host header,
// and the answer is never interpreted beyond a search for one key line.

// What a request brought back.
struct WebAnswer {
    // The first line that starts with the key, at most 499 characters.
    std::optional<std::string> line;
    // The socket was created and connected.
    bool connected = false;
    // The socket's lastError when creating, connecting or sending failed.
    std::string error;
};

// Asks host:port for pathAndQuery and reads the answer line by line, testing
// each line for the key: the status line and headers are lines like any
// other. A line longer than 499 characters is tested on its first 499 and
// its rest comes as the next line; a last line ended by the server closing
// counts. Reading stops at the key line or when the connection ends, and the
// whole exchange, connecting included, gives up after TCPSock's time limit
// (a server that keeps the connection open without the key line).
WebAnswer askWebServer(const std::string& host, int port, const std::string& pathAndQuery,
                       std::string_view key);

// The same for callers that only want the line: nullopt when no line carries
// the key or a step failed, `*error` then holding the socket's lastError of
// the failed step (creating, connecting or sending).
std::optional<std::string> requestWebLine(const std::string& host, int port,
                                          const std::string& pathAndQuery, std::string_view key,
                                          std::string* error = nullptr);

/*
 * Reads the web server's host and port from the environment, falling back to the build's settings
 * when a variable is unset, empty or, for the port, not a whole port number.
 */
#include "net/WebHost.h"

#include "BuildConfig.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

std::string webHost() {
    const char* host = std::getenv("BRIVOLA_WEB_HOST");
    return host && *host ? host : build::webHost;
}

int webPort() {
    const char* text = std::getenv("BRIVOLA_WEB_PORT");
    std::string_view digits = text ? text : "";
    int port = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    // from_chars stops at the first non-digit, so "80x" yields 80 with end short of the text and
    // is rejected.
    bool whole = !digits.empty() && error == std::errc() && end == digits.data() + digits.size();
    if (whole && port >= 1 && port <= 0xFFFF) {
        return port;
    }
    return build::webPort;
}

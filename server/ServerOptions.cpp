/*
 * Reads the game server's command line into a ServerOptions that starts from its defaults. Each
 * flag maps to a setter that parses and stores its value and reports whether that value was valid.
 * Arguments are taken strictly in flag-value pairs, and the first bad pair ends parsing with an
 * error. A last check requires --redis and --node-name to be given together.
 */
#include "server/ServerOptions.h"

#include "support/NumberText.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>

namespace {

// HOST:PORT, the port after the last colon.
bool parseRedisAddress(const std::string& text, std::string& host, uint16_t& port) {
    // The last colon is used, so "::1:6379" gives host "::1" and port 6379.
    std::size_t colon = text.rfind(':');
    // A leading colon would leave the host empty.
    if (colon == std::string::npos || colon == 0) {
        return false;
    }
    host = text.substr(0, colon);
    // Unlike the listening ports, the Redis port must be at least 1.
    return parseNumber<uint16_t>(text.substr(colon + 1), 1, 65535, port);
}

// A node's name goes into Redis keys and channel names: letters, digits,
// '.', '_' and '-', at most 64.
bool isNodeName(const std::string& text) {
    // Uses the unsigned-char cast because std::isalnum on a negative char is undefined.
    return !text.empty() && text.size() <= 64 && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
    });
}

} // namespace

namespace server {

const char SERVER_USAGE[] =
    "usage: brivola-server [--port N] [--web-port N] [--public-host HOST] [--version V]\n"
    "       [--max-connections N] [--listen ADDRESS] [--metrics-port N]\n"
    "       [--max-unregistered-per-address N] [--max-registered-per-address N]\n"
    "       [--max-web-connections N] [--referee on|off]\n"
    "       [--redis HOST:PORT --node-name NAME [--entry least|self]]";

std::optional<ServerOptions> parseServerOptions(const std::vector<std::string>& args,
                                                std::string& error) {
    ServerOptions options;
    using Setter = std::function<bool(const std::string&)>;
    // Setters write straight into options. A flag given twice is set twice, and the last value
    // wins.
    const std::map<std::string, Setter> flags = {
        {"--port",
         [&](const std::string& v) { return parseNumber<uint16_t>(v, 0, 65535, options.port); }},
        {"--web-port",
         [&](const std::string& v) { return parseNumber<uint16_t>(v, 0, 65535, options.webPort); }},
        {"--public-host",
         [&](const std::string& v) {
             options.publicHost = v;
             return !v.empty();
         }},
        {"--version",
         [&](const std::string& v) {
             options.version = v;
             return !v.empty();
         }},
        {"--max-connections",
         [&](const std::string& v) {
             return parseNumber<std::size_t>(v, 1, 1000000, options.maxConnections);
         }},
        {"--listen",
         [&](const std::string& v) {
             options.listenAddress = v;
             return !v.empty();
         }},
        {"--metrics-port",
         [&](const std::string& v) {
             // Metrics are enabled for any value other than the exact text "0".
             options.metricsEnabled = v != "0";
             return parseNumber<uint16_t>(v, 0, 65535, options.metricsPort);
         }},
        {"--max-unregistered-per-address",
         [&](const std::string& v) {
             return parseNumber<std::size_t>(v, 1, 1000000, options.maxUnregisteredPerAddress);
         }},
        {"--max-registered-per-address",
         [&](const std::string& v) {
             return parseNumber<std::size_t>(v, 1, 1000000, options.maxRegisteredPerAddress);
         }},
        {"--max-web-connections",
         [&](const std::string& v) {
             return parseNumber<std::size_t>(v, 1, 100000, options.maxWebConnections);
         }},
        {"--referee",
         [&](const std::string& v) {
             // The flag is stored first, but any value other than on or off is still rejected.
             options.referee = v == "on";
             return v == "on" || v == "off";
         }},
        {"--redis",
         [&](const std::string& v) {
             return parseRedisAddress(v, options.redisHost, options.redisPort);
         }},
        {"--node-name",
         [&](const std::string& v) {
             options.nodeName = v;
             return isNodeName(v);
         }},
        {"--entry",
         [&](const std::string& v) {
             options.entryLeastLoaded = v == "least";
             return v == "least" || v == "self";
         }},
    };
    // Steps two at a time. A flag at the very end without a value fails below, because i + 1 runs
    // past the arguments.
    for (std::size_t i = 0; i < args.size(); i += 2) {
        auto flag = flags.find(args[i]);
        if (flag == flags.end()) {
            error = "unknown option " + args[i];
            return std::nullopt;
        }
        if (i + 1 >= args.size() || !flag->second(args[i + 1])) {
            error = "option " + args[i] + " needs a valid value";
            return std::nullopt;
        }
    }
    // True when exactly one of the two was given: one node of several needs both, and the single
    // server needs neither.
    if (options.redisHost.empty() != options.nodeName.empty()) {
        error = "--redis and --node-name go together";
        return std::nullopt;
    }
    return options;
}

} // namespace server

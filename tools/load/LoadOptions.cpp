/*
 * Turns command-line words into LoadOptions through a table that maps each flag name to a setter.
 * Each setter parses the following word into one field and reports whether it was acceptable; the
 * fields are then checked against one another. Also holds the nearest-rank percentile applied to
 * latency samples.
 */
#include "tools/load/LoadOptions.h"

#include "support/NumberText.h"

#include <climits>
#include <cmath>
#include <functional>
#include <map>

namespace load {

namespace {

constexpr int manyInt = 1000000;
constexpr double manyDouble = 1e9;

// "P1,P2,...": at least one port, each 1..65535.
bool parsePorts(const std::string& text, std::vector<uint16_t>& ports) {
    // Splits on commas, so "4711,4712" gives two ports. For the last piece, comma is npos and the
    // length wraps, so substr takes the rest of the text.
    ports.clear();
    std::size_t begin = 0;
    for (;;) {
        std::size_t comma = text.find(',', begin);
        int port = 0;
        if (!parseNumber(text.substr(begin, comma - begin), 1, 65535, port)) {
            return false;
        }
        ports.push_back(static_cast<uint16_t>(port));
        if (comma == std::string::npos) {
            return true;
        }
        begin = comma + 1;
    }
}

} // namespace

std::optional<LoadOptions> parseLoadOptions(const std::vector<std::string>& args,
                                            std::string& error) {
    LoadOptions options;
    // The port is parsed into an int and narrowed after the loop, once its range of 1..65535 has
    // been checked.
    int port = options.port;
    using Setter = std::function<bool(const std::string&)>;
    const std::map<std::string, Setter> flags = {
        {"--host",
         [&](const std::string& v) {
             options.host = v;
             return !v.empty();
         }},
        {"--port", [&](const std::string& v) { return parseNumber(v, 1, 65535, port); }},
        {"--ports", [&](const std::string& v) { return parsePorts(v, options.ports); }},
        {"--connections",
         [&](const std::string& v) { return parseNumber(v, 0, manyInt, options.connections); }},
        {"--tables",
         [&](const std::string& v) { return parseNumber(v, 0, manyInt, options.tables); }},
        {"--rate",
         [&](const std::string& v) { return parseNumber(v, 0.0, manyDouble, options.rate); }},
        {"--window",
         [&](const std::string& v) { return parseNumber(v, 0, manyInt, options.window); }},
        {"--seconds",
         [&](const std::string& v) { return parseNumber(v, 0.0, manyDouble, options.seconds); }},
        {"--threads",
         [&](const std::string& v) { return parseNumber(v, 0, 1024, options.threads); }},
        {"--server-pid",
         [&](const std::string& v) { return parseNumber(v, 0, INT_MAX, options.serverPid); }},
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        // --bare is the only flag without a value. Every other flag consumes the next word, so the
        // index then steps by two.
        if (args[i] == "--bare") {
            options.bare = true;
            continue;
        }
        auto flag = flags.find(args[i]);
        if (flag == flags.end() || i + 1 >= args.size()) {
            error = "unknown option or missing value: " + args[i];
            return std::nullopt;
        }
        if (!flag->second(args[i + 1])) {
            error = "bad value for " + args[i] + ": " + args[i + 1];
            return std::nullopt;
        }
        ++i;
    }
    options.port = static_cast<uint16_t>(port);
    // Each table needs four seats, so 25 tables need at least 100 connections. The rate needs no
    // check here because its parser already refuses values below 0.
    if (options.tables < 1 || options.connections < 4 * options.tables || options.threads < 1 ||
        options.window < 1 || options.seconds <= 0) {
        error = "need tables >= 1, connections >= 4 x tables, threads >= 1, window >= 1, "
                "seconds > 0, rate >= 0";
        return std::nullopt;
    }
    return options;
}

double percentile(const std::vector<double>& sorted, double q) {
    if (sorted.empty()) {
        return 0;
    }
    auto index = static_cast<std::size_t>(std::ceil(q * static_cast<double>(sorted.size())));
    return sorted[index == 0 ? 0 : std::min(index, sorted.size()) - 1];
}

} // namespace load

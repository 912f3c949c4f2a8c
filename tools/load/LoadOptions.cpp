#include "tools/load/LoadOptions.h"

#include <cmath>
#include <exception>
#include <functional>
#include <map>

namespace load {

std::optional<LoadOptions> parseLoadOptions(const std::vector<std::string>& args,
                                            std::string& error) {
    LoadOptions options;
    using Setter = std::function<void(const std::string&)>;
    const std::map<std::string, Setter> flags = {
        {"--host", [&](const std::string& v) { options.host = v; }},
        {"--port",
         [&](const std::string& v) { options.port = static_cast<uint16_t>(std::stoul(v)); }},
        {"--connections", [&](const std::string& v) { options.connections = std::stoi(v); }},
        {"--tables", [&](const std::string& v) { options.tables = std::stoi(v); }},
        {"--rate", [&](const std::string& v) { options.rate = std::stod(v); }},
        {"--window", [&](const std::string& v) { options.window = std::stoi(v); }},
        {"--seconds", [&](const std::string& v) { options.seconds = std::stod(v); }},
        {"--threads", [&](const std::string& v) { options.threads = std::stoi(v); }},
        {"--server-pid", [&](const std::string& v) { options.serverPid = std::stoi(v); }},
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--bare") {
            options.bare = true;
            continue;
        }
        auto flag = flags.find(args[i]);
        if (flag == flags.end() || i + 1 >= args.size()) {
            error = "unknown option or missing value: " + args[i];
            return std::nullopt;
        }
        try {
            flag->second(args[++i]);
        } catch (const std::exception&) {
            error = "not a number: " + args[i];
            return std::nullopt;
        }
    }
    if (options.tables < 1 || options.connections < 4 * options.tables || options.threads < 1 ||
        options.window < 1 || options.seconds <= 0 || options.rate < 0) {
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

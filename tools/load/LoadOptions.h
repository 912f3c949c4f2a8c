#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace load {

// What brivola-load does: open `connections` connections to a game server
// (or to the bare relay), register a name on each, seat `tables` tables of
// four humans through invitations, then play moves for `seconds`: at `rate`
// moves per second over all tables, or, with rate 0, as fast as `window`
// moves in flight per table allow.
struct LoadOptions {
    std::string host = "127.0.0.1";
    uint16_t port = 4711;
    // Several nodes of one cluster (--ports P1,P2,...): connection i goes to
    // the (i mod n)-th, so a table's four seats sit on different nodes.
    // Empty: every connection goes to `port`.
    std::vector<uint16_t> ports;
    int connections = 400;
    int tables = 100;
    double rate = 0;
    int window = 8;
    double seconds = 5;
    int threads = 3;
    // The bare relay: no names, no invitations; each connection names its
    // table in its first message.
    bool bare = false;
    // When set, the server's resident memory is read before and after the
    // connections open.
    int serverPid = 0;
};

std::optional<LoadOptions> parseLoadOptions(const std::vector<std::string>& args,
                                            std::string& error);

// The value at fraction q (0..1) of sorted samples; 0 for none.
double percentile(const std::vector<double>& sorted, double q);

} // namespace load

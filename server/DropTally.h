#pragma once

#include "server/ClientLink.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace server {

// Events that come in floods, kept out of the log's way: one connection's
// dropped messages, or the connections the server turns away. The first of
// a quiet spell is logged in full, the others of the next SUMMARY_INTERVAL
// only counted and then summed up in one line; so a client sending nothing
// but refused messages writes at most one line per interval. MAX_IN_ROW
// drops with no message passing between them end the connection.
class DropTally {
public:
    static constexpr int MAX_IN_ROW = 100;
    static constexpr std::chrono::seconds SUMMARY_INTERVAL{10};

    // Counts one event, logging `line` (already escaped) when it opens a
    // spell; `kind` names the events in the summary. False when too many
    // came in a row and the connection is to end.
    bool count(const std::string& line, const std::string& kind, const StartTimer& startTimer,
               const LogLine& log);
    // A message passed: the row starts again.
    void passed() { inRow = 0; }

private:
    int inRow = 0;
    uint64_t unreported = 0;
    std::unique_ptr<Timer> spell;
};

} // namespace server

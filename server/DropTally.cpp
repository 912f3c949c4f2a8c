/*
 * Logs the first event of a quiet spell in full, counts the rest until the spell's timer fires and
 * logs their sum, and reports false once MAX_IN_ROW events came with no message passing between
 * them.
 */
#include "server/DropTally.h"

namespace server {

bool DropTally::count(const std::string& line, const std::string& kind,
                      const StartTimer& startTimer, const LogLine& log) {
    ++inRow;
    if (spell) {
        ++unreported;
    } else {
        log(line);
        spell = startTimer(SUMMARY_INTERVAL, [this, kind, log] {
            std::unique_ptr<Timer> ended = std::move(spell);
            if (unreported != 0) {
                log(std::to_string(unreported) + " more " + kind + " in the last " +
                    std::to_string(SUMMARY_INTERVAL.count()) + " s");
                unreported = 0;
            }
        });
    }
    return inRow < MAX_IN_ROW;
}

} // namespace server

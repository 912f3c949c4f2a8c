/*
 * Parses brivola-sim's command line into SimOptions and holds the usage text printed on errors and
 * for --help. parseOptions walks the arguments once, left to right, setting flags directly and
 * taking the following argument as the value of each option that needs one, so a repeated option
 * keeps its last value. Player kinds are matched against kindName, so the spelling accepted on the
 * command line is the one printed. The first bad argument stops the parse with a one-line reason.
 */
#include "tools/sim/SimOptions.h"

#include "engine/Card.h"
#include "support/NumberText.h"

namespace sim {

const char* const usageText =
    "usage: brivola-sim [--seed S] [--hands N] [--dealer D] [--decreasing] [--json]\n"
    "                   [--team1 ia|expert] [--team2 ia|expert] [--duplicate]\n"
    "                   [--expert-plays N] [--threads N] [--exact-cards N]\n"
    "       brivola-sim --verify FILE\n"
    "       brivola-sim --exact FILE\n"
    "  --seed S      deal seed of the first hand, 0..4294967295 (default: the clock)\n"
    "  --hands N     number of hands to play (default 4)\n"
    "  --dealer D    dealer seat of the first hand, 0..3 (default 0)\n"
    "  --decreasing  keep hands and table in falling order\n"
    "  --json        one JSON line per hand instead of the summary\n"
    "  --team1 P     the player of seats 0 and 2: ia (default) or expert\n"
    "  --team2 P     the player of seats 1 and 3: ia (default) or expert\n"
    "  --duplicate   play every deal twice, the teams' players swapped the second\n"
    "                time; prints each player's points per hand with a 95%\n"
    "                confidence interval and the games to 11 each side wins\n"
    "  --expert-plays N  the expert's work per decision in simulated plays\n"
    "                (default 480000); its exact search of the last rounds is\n"
    "                scaled alike\n"
    "  --threads N   threads of the expert's search, 1..64 (default: the cores,\n"
    "                at most 8); its play is the same whatever their number\n"
    "  --exact-cards N  cards left in all hands from which the expert searches\n"
    "                to the end of the hand exactly, 0..40 (default 12)\n"
    "  --team1 cheat, --team2 cheat: the expert shown every hand, a check of\n"
    "                the search for its developers (never offered in the game)\n"
    "  --verify FILE checks every hand of an online game's history (the program's\n"
    "                <data folder>/history/<date>.jsonl): the reveals against the\n"
    "                commitments, the seed, the deal and every card played\n"
    "  --exact FILE  replays every hand line of FILE (brivola-bot's or --json's)\n"
    "                and checks that seat 0 played the exact computer player's\n"
    "                choice at each of its turns\n";

namespace {

// Upper bounds that parseNumber checks for --hands, --expert-plays and --threads.
constexpr int maxHands = 100000000;
constexpr int64_t maxExpertPlays = 1000000000;
constexpr int maxThreads = 64;

// Tries each kind in turn against its printed name; out is left untouched when none matches.
bool parseKind(const std::string& text, PlayerKind& out) {
    for (PlayerKind kind : {PlayerKind::Ia, PlayerKind::Expert, PlayerKind::Cheat}) {
        if (text == kindName(kind)) {
            out = kind;
            return true;
        }
    }
    return false;
}

} // namespace

const char* kindName(PlayerKind kind) {
    switch (kind) {
    case PlayerKind::Expert:
        return "expert";
    case PlayerKind::Cheat:
        return "cheat";
    // Ia, and any value not listed, prints as "ia".
    default:
        return "ia";
    }
}

bool parseOptions(int argc, const char* const argv[], SimOptions& options, std::string& error) {
    // Index 0 is the program name and is skipped.
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--decreasing") {
            options.decreasing = true;
        } else if (option == "--json") {
            options.json = true;
        } else if (option == "--duplicate") {
            options.duplicate = true;
        } else if (option == "--help" || option == "-h") {
            options.help = true;
        } else if (option == "--verify" || option == "--exact") {
            if (i + 1 >= argc) {
                error = option + " needs a file";
                return false;
            }
            (option == "--verify" ? options.verifyFile : options.exactFile) = argv[++i];
        } else if (option == "--seed" || option == "--hands" || option == "--dealer" ||
                   option == "--team1" || option == "--team2" || option == "--expert-plays" ||
                   option == "--threads" || option == "--exact-cards") {
            // An option at the end of the line with no value is an error rather than a read past
            // the end of argv.
            if (i + 1 >= argc) {
                error = option + " needs a value";
                return false;
            }
            const char* value = argv[++i];
            bool ok = false;
            if (option == "--seed") {
                // Parsed into a local because options.seed is optional; on failure the parse
                // returns false below, so the stored value is not used.
                uint32_t seed = 0;
                ok = parseNumber<uint32_t>(value, 0, UINT32_MAX, seed);
                options.seed = seed;
            } else if (option == "--hands") {
                ok = parseNumber(value, 0, maxHands, options.hands);
            } else if (option == "--team1" || option == "--team2") {
                // --team1 sets teams[0] (seats 0 and 2), --team2 sets teams[1].
                ok = parseKind(value, options.lineup.teams[option == "--team1" ? 0 : 1]);
            } else if (option == "--expert-plays") {
                int64_t plays = 0;
                // At least one simulated play per decision, at most maxExpertPlays.
                ok = parseNumber<int64_t>(value, 1, maxExpertPlays, plays);
                options.lineup.expertPlays = plays;
            } else if (option == "--threads") {
                int threads = 0;
                ok = parseNumber(value, 1, maxThreads, threads);
                options.lineup.expertThreads = threads;
            } else if (option == "--exact-cards") {
                int cards = 0;
                // Any count from 0 up to the whole deck.
                ok = parseNumber(value, 0, engine::DeckSize, cards);
                options.lineup.exactCards = cards;
            } else {
                ok = parseNumber(value, 0, 3, options.dealer);
            }
            // Covers both text that is not a number and a number outside its range.
            if (!ok) {
                error = "invalid value for " + option + ": " + value;
                return false;
            }
        } else {
            error = "unknown option: " + option;
            return false;
        }
    }
    return true;
}

} // namespace sim

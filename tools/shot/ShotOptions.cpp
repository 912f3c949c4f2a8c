/*
 * Turns the brivola-shot command line into ShotOptions. One table maps flags to the bool fields
 * they set. A second table maps each option that takes a value to a reader, which checks the text
 * and writes straight into options. The loop walks argv, handing the next argument to the reader,
 * and stops at the first unknown option, missing value or rejected value. It sets the error text
 * and returns false, and fields written before the failure stay written. --out is required unless
 * --help was given.
 */
#include "tools/shot/ShotOptions.h"

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <map>

namespace shot {

// The ranges listed here mirror the bounds the readers in parseOptions check, so a change to one
// needs the other.
const char* const usageText =
    "usage: brivola-shot --out FILE [--seed S] [--moves K] [--style N] [--size WxH]\n"
    "                    [--ratio R] [--result [--earlier A:B] [--hints N]]\n"
    "                    [--lobby [--waiting | --pending NAME]]\n"
    "                    [--game-to N] [--lang FILE] [--focus C] [--view classic|modern]\n"
    "                    [--recall] [--motion P]\n"
    "  --out FILE      PNG to write\n"
    "  --seed S        deal seed of the hand, 0..4294967295 (default 1)\n"
    "  --moves K       cards played before the picture, 0..40 (default 12)\n"
    "  --style N       deck style 0..5 (default 0)\n"
    "  --size WxH      client size in logical pixels (default 762x530)\n"
    "  --ratio R       device pixel ratio 1 or 2 (default 1)\n"
    "  --result        the score table once the hand is over\n"
    "  --earlier A:B   points of earlier hands of the game for the score table\n"
    "  --hints N       hints the user asked for in the hand, 0..40, counted by the score table\n"
    "  --game-to N     points that end the game, 0..1000: the score table names the winner\n"
    "  --lobby         the online panel with seats 0 and 2 taken\n"
    "  --waiting       in the online panel, an invitation under way\n"
    "  --pending NAME  in the online panel, the invitation to NAME with 27 s left\n"
    "  --lang FILE     language file for the labels (default config/lang/English)\n"
    "  --focus C       the keyboard focus on the user's card C, 1..10 (default none)\n"
    "  --view V        classic (default) or modern\n"
    "  --recall        (modern) the last play shown enlarged\n"
    "  --motion P      (modern) the last play P percent through its motion, 0..100\n";

namespace {

// A decimal number within [low, high], the whole text.
bool readWhole(const std::string& text, long long low, long long high, long long& out) {
    // Empty text is rejected up front because strtoll would leave end at the terminator and yield
    // 0, which would pass the checks below.
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    // errno is cleared so that only an overflow from this call (ERANGE) is caught.
    errno = 0;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // *end must be the terminator, so trailing text such as "12a" fails; strtoll still accepts
    // leading blanks and a sign, as in " +5".
    if (errno != 0 || *end != '\0' || value < low || value > high) {
        return false;
    }
    out = value;
    return true;
}

template <class Int>
bool readInto(const std::string& text, long long low, long long high, Int& to) {
    long long value = 0;
    if (!readWhole(text, low, high, value)) {
        return false;
    }
    // The cast keeps the value as long as [low, high] fits Int; for --seed the bound is
    // UINT32_MAX.
    to = static_cast<Int>(value);
    return true;
}

// Two numbers around a separator, as in "762x530" or "8:3".
bool readPair(const std::string& text, char separator, long long low, long long high, int& first,
              int& second) {
    // Splits at the first separator: "762x530" gives "762" and "530", while "1x2x3" fails because
    // "2x3" is not one whole number.
    const std::size_t at = text.find(separator);
    return at != std::string::npos && readInto(text.substr(0, at), low, high, first) &&
           readInto(text.substr(at + 1), low, high, second);
}

} // namespace

bool parseOptions(int argc, const char* const argv[], ShotOptions& options, std::string& error) {
    // Flags take no value; repeating one just sets it true again.
    const std::map<std::string, bool*> flags = {{"--result", &options.result},
                                                {"--lobby", &options.lobby},
                                                {"--waiting", &options.waiting},
                                                {"--recall", &options.recall},
                                                {"--help", &options.help}};
    const std::map<std::string, std::function<bool(const std::string&)>> valued = {
        {"--seed", [&](const std::string& v) { return readInto(v, 0, UINT32_MAX, options.seed); }},
        {"--moves", [&](const std::string& v) { return readInto(v, 0, 40, options.moves); }},
        {"--style", [&](const std::string& v) { return readInto(v, 0, 5, options.style); }},
        {"--focus", [&](const std::string& v) { return readInto(v, 1, 10, options.focus); }},
        {"--game-to", [&](const std::string& v) { return readInto(v, 0, 1000, options.gameTo); }},
        {"--hints", [&](const std::string& v) { return readInto(v, 0, 40, options.hints); }},
        {"--motion", [&](const std::string& v) { return readInto(v, 0, 100, options.motion); }},
        {"--view",
         [&](const std::string& v) {
             // modern is set before the value is checked, so "fancy" leaves it false and the
             // option fails.
             options.modern = v == "modern";
             return v == "modern" || v == "classic";
         }},
        {"--size",
         [&](const std::string& v) {
             int width = 0;
             int height = 0;
             if (!readPair(v, 'x', 1, 8192, width, height)) {
                 return false;
             }
             options.size = QSize(width, height);
             return true;
         }},
        {"--ratio", [&](const std::string& v) { return readInto(v, 1, 2, options.ratio); }},
        {"--earlier",
         [&](const std::string& v) {
             // On failure the first total may already be written, since readPair writes first
             // before reading second.
             return readPair(v, ':', 0, 1000000, options.team1Earlier, options.team2Earlier);
         }},
        {"--out",
         [&](const std::string& v) {
             options.out = v;
             return !v.empty();
         }},
        {"--pending",
         [&](const std::string& v) {
             options.pending = v;
             return !v.empty();
         }},
        {"--lang",
         [&](const std::string& v) {
             options.language = v;
             return !v.empty();
         }},
    };
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        // Flags are looked up first, so a name found in both tables would act as a flag.
        if (auto flag = flags.find(option); flag != flags.end()) {
            *flag->second = true;
            continue;
        }
        auto reader = valued.find(option);
        if (reader == valued.end()) {
            error = "unknown option: " + option;
            return false;
        }
        // An option that needs a value but comes last on the line fails here rather than reading
        // past argv.
        if (i + 1 >= argc) {
            error = option + " needs a value";
            return false;
        }
        // The value is consumed whole, so "--out --seed" names a file "--seed" instead of reading
        // --seed as an option.
        const std::string value = argv[++i];
        if (!reader->second(value)) {
            error = "invalid value for " + option + ": " + value;
            return false;
        }
    }
    // --help skips the --out check, so a help request alone parses successfully.
    if (!options.help && options.out.empty()) {
        error = "--out FILE is needed";
        return false;
    }
    return true;
}

} // namespace shot

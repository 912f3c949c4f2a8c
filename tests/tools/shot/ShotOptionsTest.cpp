/*
 * Checks the shot tool's command-line parser. One full command line must fill every field of
 * ShotOptions. Each of a list of bad command lines must be refused with a non-empty message.
 */
#include "tools/shot/ShotOptions.h"

#include <gtest/gtest.h>

#include <vector>

using shot::parseOptions;
using shot::ShotOptions;

namespace {

// Takes args by value, so the program name is inserted only into this copy. That puts the options
// after argv[0], where a real command line has them.
bool parse(std::vector<const char*> args, ShotOptions& options, std::string& error) {
    args.insert(args.begin(), "brivola-shot");
    return parseOptions(static_cast<int>(args.size()), args.data(), options, error);
}

} // namespace

TEST(ShotOptions, ReadsEveryOption) {
    ShotOptions options;
    std::string error;
    // --result takes no value, so the next word, --earlier, is read as an option of its own. Its
    // value 8:3 splits at the colon into team1Earlier 8 and team2Earlier 3.
    ASSERT_TRUE(parse({"--seed", "4294967295", "--moves",   "40",      "--style",  "5",
                       "--size", "800x600",    "--ratio",   "2",       "--result", "--earlier",
                       "8:3",    "--lang",     "Italiano",  "--focus", "10",       "--game-to",
                       "11",     "--out",      "table.png", "--hints", "3"},
                      options, error))
        << error;
    // 4294967295 is the largest 32-bit unsigned value; 4294967296 in the refused cases is one past
    // it.
    EXPECT_EQ(options.seed, 4294967295u);
    EXPECT_EQ(options.moves, 40);
    EXPECT_EQ(options.style, 5);
    EXPECT_EQ(options.size, QSize(800, 600));
    EXPECT_EQ(options.ratio, 2.0);
    EXPECT_TRUE(options.result);
    EXPECT_EQ(options.team1Earlier, 8);
    EXPECT_EQ(options.team2Earlier, 3);
    EXPECT_EQ(options.language, "Italiano");
    EXPECT_EQ(options.out, "table.png");
    EXPECT_EQ(options.focus, 10);
    EXPECT_EQ(options.gameTo, 11);
    EXPECT_EQ(options.hints, 3);
}

TEST(ShotOptions, RefusesWhatItCannotPaint) {
    // Only the first case lacks --out, so a missing output path must be refused. Most other cases
    // sit just past an accepted value: style 5 passes but 6 fails, moves 40 passes but 41 fails,
    // focus 10 passes but 0 and 11 fail.
    const std::vector<std::vector<const char*>> cases = {
        {"--seed", "1"},
        {"--out", "a.png", "--style", "6"},
        {"--out", "a.png", "--style", "-1"},
        {"--out", "a.png", "--moves", "41"},
        {"--out", "a.png", "--size", "800"},
        {"--out", "a.png", "--size", "0x600"},
        {"--out", "a.png", "--size", "800x"},
        {"--out", "a.png", "--ratio", "3"},
        {"--out", "a.png", "--focus", "0"},
        {"--out", "a.png", "--focus", "11"},
        {"--out", "a.png", "--seed", "4294967296"},
        {"--out", "a.png", "--seed", "12abc"},
        {"--out", "a.png", "--earlier", "8"},
        {"--out", "a.png", "--game-to", "-1"},
        {"--out", "a.png", "--hints", "41"},
        {"--out", "a.png", "--moves"},
        {"--out", "a.png", "--colour", "red"},
    };
    for (const auto& args : cases) {
        ShotOptions options;
        std::string error;
        // The last argument labels a failure, because it is the word each case turns on.
        EXPECT_FALSE(parse(args, options, error)) << args.back();
        EXPECT_FALSE(error.empty()) << args.back();
    }
}

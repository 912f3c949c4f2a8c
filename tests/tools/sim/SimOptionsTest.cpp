/*
 * Checks the sim tool's parser. A command line with every option must fill every field of
 * SimOptions and its lineup, and no arguments must give the defaults. Each bad command line must
 * fail with a message. The EXPECT_FALSE checks on seed, expert plays, threads and exact cards show
 * that these stay unset unless given.
 */
#include "tools/sim/SimOptions.h"

#include <gtest/gtest.h>

#include <vector>

using namespace sim;

namespace {

// As in the shot test, the program name is put first, so the options start at argv[1].
bool parse(std::vector<const char*> args, SimOptions& options, std::string& error) {
    args.insert(args.begin(), "brivola-sim");
    return parseOptions(static_cast<int>(args.size()), args.data(), options, error);
}

} // namespace

TEST(SimOptions, ReadsEveryOption) {
    SimOptions options;
    std::string error;
    // --decreasing, --json and --duplicate take no value. Team kinds are given in lower case, here
    // expert and cheat.
    ASSERT_TRUE(parse({"--seed", "4294967295", "--hands", "3", "--dealer", "2", "--decreasing",
                       "--json", "--team1", "expert", "--team2", "cheat", "--duplicate",
                       "--expert-plays", "5000", "--threads", "3", "--exact-cards", "16"},
                      options, error))
        << error;
    EXPECT_EQ(options.seed, 4294967295u);
    EXPECT_EQ(options.hands, 3);
    EXPECT_EQ(options.dealer, 2);
    EXPECT_TRUE(options.decreasing);
    EXPECT_TRUE(options.json);
    EXPECT_EQ(options.lineup.teams[0], PlayerKind::Expert);
    EXPECT_EQ(options.lineup.teams[1], PlayerKind::Cheat);
    EXPECT_TRUE(options.duplicate);
    EXPECT_EQ(options.lineup.expertPlays, 5000);
    EXPECT_EQ(options.lineup.expertThreads, 3);
    EXPECT_EQ(options.lineup.exactCards, 16);

    SimOptions defaults;
    // The same error string is reused; only the returned bool matters for this call.
    ASSERT_TRUE(parse({}, defaults, error));
    EXPECT_FALSE(defaults.seed) << "the clock seeds the first deal";
    EXPECT_GT(defaults.hands, 0);
    EXPECT_EQ(defaults.dealer, 0);
    EXPECT_FALSE(defaults.decreasing);
    EXPECT_FALSE(defaults.json);
    EXPECT_EQ(defaults.lineup.teams[0], PlayerKind::Ia) << "the exact player by default";
    EXPECT_EQ(defaults.lineup.teams[1], PlayerKind::Ia);
    EXPECT_FALSE(defaults.duplicate);
    EXPECT_FALSE(defaults.lineup.expertPlays);
    EXPECT_FALSE(defaults.lineup.expertThreads) << "the cores, at most 8";
    EXPECT_FALSE(defaults.lineup.exactCards);
}

TEST(SimOptions, RefusesWhatItCannotUse) {
    // Each case fails alone. Seeds must be plain decimals within 32 bits, so -1, 12x and
    // 4294967296 fail. Dealers 4 and -1 fail where 2 passed, and threads 0 and 65 fail where 3
    // passed. Kinds are case-sensitive: Expert and Cheat fail where expert and cheat passed. 1e6
    // is not accepted as a count of plays.
    const std::vector<std::vector<const char*>> bad = {
        {"--seed"},
        {"--seed", "4294967296"},
        {"--seed", "-1"},
        {"--seed", "12x"},
        {"--hands", ""},
        {"--hands", "-3"},
        {"--dealer", "4"},
        {"--dealer", "-1"},
        {"--verbose"},
        {"json"},
        {"--team1"},
        {"--team1", "Expert"},
        {"--team2", "ai"},
        {"--expert-plays", "0"},
        {"--expert-plays", "1e6"},
        {"--threads", "0"},
        {"--threads", "65"},
        {"--exact-cards", "41"},
        {"--team1", "Cheat"},
    };
    for (const auto& args : bad) {
        SimOptions options;
        std::string error;
        EXPECT_FALSE(parse(args, options, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

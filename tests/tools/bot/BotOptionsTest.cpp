/*
 * Checks parseBotOptions, which turns a bot's argument list into a BotOptions or returns nothing
 * and writes a message into error. One test sets every option at once, one gives only the name to
 * see the defaults, and one runs a table of malformed command lines that must each be refused.
 */
#include "tools/bot/BotOptions.h"

#include <gtest/gtest.h>

using namespace bot;

TEST(BotOptions, ReadsEveryOption) {
    std::string error;
    // Each option is followed by its value except the flags --accept and --hold-last; --invite may
    // repeat, and each "seat=name" lands in invites in the order given.
    const std::optional<BotOptions> options = parseBotOptions(
        {"--name",    "ann",           "--web-host", "127.0.0.1",   "--web-port", "8080",
         "--invite",  "1=PlayerIA",    "--invite",   "3=bob",       "--accept",   "--hands",
         "5",         "--clock-speed", "12.5",       "--hold-last", "--data",     "/tmp/d",
         "--install", "/tmp/i",        "--level",    "expert"},
        error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->name, "ann");
    EXPECT_EQ(options->webHost, "127.0.0.1");
    EXPECT_EQ(options->webPort, 8080);
    ASSERT_EQ(options->invites.size(), 2u);
    EXPECT_EQ(options->invites[0].seat, 1);
    EXPECT_EQ(options->invites[0].name, "PlayerIA");
    EXPECT_EQ(options->invites[1].seat, 3);
    EXPECT_EQ(options->invites[1].name, "bob");
    EXPECT_TRUE(options->accept);
    EXPECT_EQ(options->hands, 5);
    EXPECT_DOUBLE_EQ(options->clockSpeed, 12.5);
    EXPECT_TRUE(options->holdLast);
    EXPECT_EQ(options->dataFolder, "/tmp/d");
    EXPECT_EQ(options->installFolder, "/tmp/i");
    EXPECT_TRUE(options->expert);
}

// The clock runs in real time unless told; nobody is accepted or invited.
TEST(BotOptions, DefaultsPlayOneRealTimeHand) {
    std::string error;
    const std::optional<BotOptions> options = parseBotOptions({"--name", "ann"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_DOUBLE_EQ(options->clockSpeed, 1.0);
    EXPECT_EQ(options->hands, 1);
    EXPECT_FALSE(options->accept);
    EXPECT_FALSE(options->holdLast);
    EXPECT_TRUE(options->invites.empty());
    EXPECT_FALSE(options->expert);
}

TEST(BotOptions, RefusesBadCommandLines) {
    // Refused here: an empty list, --name without a value, invite seats 0 and 4, invites with no
    // name or no "=", zero or partly numeric hands, port 65536, a clock speed of 0 or nan, an
    // unknown option, and a level other than expert or with no value.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--name"},
        {"--name", "ann", "--invite", "0=bob"},
        {"--name", "ann", "--invite", "4=bob"},
        {"--name", "ann", "--invite", "2="},
        {"--name", "ann", "--invite", "bob"},
        {"--name", "ann", "--hands", "0"},
        {"--name", "ann", "--hands", "3x"},
        {"--name", "ann", "--web-port", "65536"},
        {"--name", "ann", "--clock-speed", "0"},
        {"--name", "ann", "--clock-speed", "nan"},
        {"--name", "ann", "--fast"},
        {"--name", "ann", "--level", "hard"},
        {"--name", "ann", "--level"},
    };
    for (const auto& args : cases) {
        std::string error;
        // The failure message names the case by its last argument, or by nothing for the empty
        // list; every refusal must also fill error.
        EXPECT_FALSE(parseBotOptions(args, error)) << (args.empty() ? "" : args.back());
        EXPECT_FALSE(error.empty());
    }
}

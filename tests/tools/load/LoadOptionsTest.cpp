/*
 * Checks parseLoadOptions, which reads a load generator's arguments into a LoadOptions or refuses
 * them with a message in error, and percentile, which picks one sample from a sorted list. The
 * tests cover every option, the defaults, a table of refused command lines, and percentile on
 * small, empty and thousand-sample lists.
 */
#include "tools/load/LoadOptions.h"

#include <gtest/gtest.h>

using namespace load;

TEST(LoadOptions, ReadsEveryOption) {
    std::string error;
    const std::optional<LoadOptions> options =
        parseLoadOptions({"--host", "10.0.0.2", "--port", "65535", "--connections", "40",
                          "--tables", "10", "--rate", "2000.5", "--window", "3", "--seconds", "0.5",
                          "--threads", "2", "--server-pid", "1234", "--bare"},
                         error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->host, "10.0.0.2");
    EXPECT_EQ(options->port, 65535);
    EXPECT_EQ(options->connections, 40);
    EXPECT_EQ(options->tables, 10);
    EXPECT_DOUBLE_EQ(options->rate, 2000.5);
    EXPECT_EQ(options->window, 3);
    EXPECT_DOUBLE_EQ(options->seconds, 0.5);
    EXPECT_EQ(options->threads, 2);
    EXPECT_EQ(options->serverPid, 1234);
    EXPECT_TRUE(options->bare);
    EXPECT_TRUE(options->ports.empty());
    // --ports takes a comma-separated list and is checked in a call of its own; without it, ports
    // stays empty, as the first call shows.
    auto nodes = parseLoadOptions({"--ports", "4711,4712,65535"}, error);
    ASSERT_TRUE(nodes) << error;
    EXPECT_EQ(nodes->ports, (std::vector<uint16_t>{4711, 4712, 65535}));
}

TEST(LoadOptions, DefaultsLoadTheLocalServer) {
    std::string error;
    const std::optional<LoadOptions> options = parseLoadOptions({}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->host, "127.0.0.1");
    EXPECT_EQ(options->port, 4711);
    EXPECT_EQ(options->connections, 400);
    EXPECT_EQ(options->tables, 100);
    EXPECT_DOUBLE_EQ(options->rate, 0.0);
    EXPECT_FALSE(options->bare);
}

// A value that is not wholly a number in range is refused, never wrapped
// (a port of 70000 is not port 4464) nor cut short ("3x" is not 3).
TEST(LoadOptions, RefusesBadCommandLines) {
    // Refused: ports outside 1 to 65535, numbers with trailing text or empty numbers, nan or
    // negative rates, an infinite or zero duration, zero threads or window, an empty host, an
    // option without its value, an unknown option, and port lists that are empty, hold an empty
    // entry or end in a comma. Two tables with seven connections is refused as a pair.
    const std::vector<std::vector<std::string>> cases = {
        {"--port", "70000"}, {"--port", "0"},      {"--port", "-1"},
        {"--tables", "3x"},  {"--tables", ""},     {"--rate", "nan"},
        {"--rate", "-5"},    {"--seconds", "inf"}, {"--seconds", "0"},
        {"--threads", "0"},  {"--window", "0"},    {"--tables", "2", "--connections", "7"},
        {"--host", ""},      {"--connections"},    {"--fast", "1"},
        {"--ports", ""},     {"--ports", "1,,2"},  {"--ports", "4711,70000"},
        {"--ports", "1,"},
    };
    for (const auto& args : cases) {
        std::string error;
        EXPECT_FALSE(parseLoadOptions(args, error)) << args.front() << " " << args.back();
        EXPECT_FALSE(error.empty());
    }
}

TEST(LoadOptions, PercentileIsTheSampleAtTheFraction) {
    const std::vector<double> sorted = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    struct Case {
        double q;
        double expected;
    };
    // The expected values fit taking the ceil(q × n)-th smallest sample, and at least the first:
    // of ten samples, q 0.5 gives the 5th, 0.99 gives the ceil(9.9) = 10th, and 0 gives the 1st.
    for (const Case c : {Case{0.0, 1}, Case{0.5, 5}, Case{0.99, 10}, Case{1.0, 10}}) {
        EXPECT_DOUBLE_EQ(percentile(sorted, c.q), c.expected) << c.q;
    }
    // An empty list gives 0 rather than failing.
    EXPECT_DOUBLE_EQ(percentile({}, 0.5), 0.0);
    // p99.9 needs a thousand samples to differ from the largest.
    std::vector<double> thousand(1000);
    for (std::size_t i = 0; i < thousand.size(); ++i) {
        thousand[i] = static_cast<double>(i + 1);
    }
    EXPECT_DOUBLE_EQ(percentile(thousand, 0.999), 999);
    EXPECT_DOUBLE_EQ(percentile(thousand, 0.99), 990);
}

/*
 * Checks parseServerOptions, which turns a list of command-line words into ServerOptions, or
 * returns nothing and fills the error text. Each call gets its own list. With no flags the result
 * holds the defaults; each flag takes the word after it as its value. A cluster node needs --redis
 * and --node-name together.
 */
#include "server/ServerOptions.h"

#include <BuildConfig.h>
#include <gtest/gtest.h>

using server::parseServerOptions;

TEST(ServerOptions, DefaultsAndFlags) {
    std::string error;
    // An empty list yields the defaults: the version comes from BuildConfig, the referee is on and
    // metrics are off.
    auto defaults = parseServerOptions({}, error);
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->port, 4711);
    EXPECT_EQ(defaults->webPort, 80);
    EXPECT_EQ(defaults->publicHost, "127.0.0.1");
    EXPECT_EQ(defaults->version, build::version);
    EXPECT_TRUE(defaults->referee);
    EXPECT_EQ(defaults->listenAddress, "0.0.0.0");
    EXPECT_FALSE(defaults->metricsEnabled);
    EXPECT_EQ(defaults->maxUnregisteredPerAddress, 32u);
    EXPECT_EQ(defaults->maxRegisteredPerAddress, 64u);
    EXPECT_EQ(defaults->maxWebConnections, 1000u);

    // Every flag is followed by its value; --referee off switches the referee off.
    auto set = parseServerOptions({"--port", "5000", "--web-port", "8080", "--public-host",
                                   "games.example.org", "--version", "1.3", "--max-connections",
                                   "20000", "--referee", "off"},
                                  error);
    ASSERT_TRUE(set);
    EXPECT_EQ(set->port, 5000);
    EXPECT_EQ(set->webPort, 8080);
    EXPECT_EQ(set->publicHost, "games.example.org");
    EXPECT_EQ(set->version, "1.3");
    EXPECT_EQ(set->maxConnections, 20000u);
    EXPECT_FALSE(set->referee);

    // Giving --metrics-port a non-zero port also turns metricsEnabled on.
    auto bounds = parseServerOptions(
        {"--listen", "127.0.0.1", "--metrics-port", "9100", "--max-unregistered-per-address", "5",
         "--max-registered-per-address", "500", "--max-web-connections", "200"},
        error);
    ASSERT_TRUE(bounds);
    EXPECT_EQ(bounds->listenAddress, "127.0.0.1");
    EXPECT_TRUE(bounds->metricsEnabled);
    EXPECT_EQ(bounds->metricsPort, 9100);
    EXPECT_EQ(bounds->maxUnregisteredPerAddress, 5u);
    EXPECT_EQ(bounds->maxRegisteredPerAddress, 500u);
    EXPECT_EQ(bounds->maxWebConnections, 200u);
    // Port 0 leaves metrics off.
    EXPECT_FALSE(parseServerOptions({"--metrics-port", "0"}, error)->metricsEnabled);
}

TEST(ServerOptions, ANodeOfACluster) {
    std::string error;
    // Without --redis the server runs on its own and redisHost stays empty.
    auto single = parseServerOptions({}, error);
    ASSERT_TRUE(single);
    EXPECT_TRUE(single->redisHost.empty());
    // --redis splits host from port at a colon; --entry self clears entryLeastLoaded.
    auto node = parseServerOptions(
        {"--redis", "redis.example.org:6380", "--node-name", "eu-1.b_2", "--entry", "self"}, error);
    ASSERT_TRUE(node) << error;
    EXPECT_EQ(node->redisHost, "redis.example.org");
    EXPECT_EQ(node->redisPort, 6380);
    EXPECT_EQ(node->nodeName, "eu-1.b_2");
    EXPECT_FALSE(node->entryLeastLoaded);
    // The split uses the last colon, so the IPv6 host ::1 keeps its own colons; without --entry,
    // entryLeastLoaded is true.
    auto defaultEntry = parseServerOptions({"--redis", "::1:6379", "--node-name", "n"}, error);
    ASSERT_TRUE(defaultEntry);
    EXPECT_EQ(defaultEntry->redisHost, "::1");
    EXPECT_TRUE(defaultEntry->entryLeastLoaded);
}

TEST(ServerOptions, RefusesWhatItCannotUse) {
    // Refused inputs: ports above 65535, negative or with trailing letters; a flag with no value;
    // empty strings; zero limits; an unknown flag; --referee yes; --redis without --node-name, or
    // the reverse; a Redis address with no port, no host or port 0; node names containing a space
    // or a colon, or 65 characters long; and --entry most.
    const std::vector<std::vector<std::string>> refused = {
        {"--port", "65536"},
        {"--port", "-1"},
        {"--port", "12ab"},
        {"--port"},
        {"--web-port", ""},
        {"--max-connections", "0"},
        {"--public-host", ""},
        {"--unknown", "1"},
        {"--listen", ""},
        {"--metrics-port", "70000"},
        {"--max-registered-per-address", "0"},
        {"--max-web-connections", "x"},
        {"--referee", "yes"},
        {"--redis", "127.0.0.1:6379"},
        {"--node-name", "n1"},
        {"--redis", "localhost", "--node-name", "n1"},
        {"--redis", ":6379", "--node-name", "n1"},
        {"--redis", "127.0.0.1:0", "--node-name", "n1"},
        {"--redis", "127.0.0.1:6379", "--node-name", "a b"},
        {"--redis", "127.0.0.1:6379", "--node-name", "n:1"},
        {"--redis", "127.0.0.1:6379", "--node-name", std::string(65, 'n')},
        {"--redis", "127.0.0.1:6379", "--node-name", "n1", "--entry", "most"},
    };
    for (const auto& args : refused) {
        std::string error;
        // Every refusal must also explain itself in error; args[0] names the case when a check
        // fails.
        EXPECT_FALSE(parseServerOptions(args, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

#include "server/ServerOptions.h"

#include <BuildConfig.h>
#include <gtest/gtest.h>

using server::parseServerOptions;

TEST(ServerOptions, DefaultsAndFlags) {
    std::string error;
    auto defaults = parseServerOptions({}, error);
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->port, 4711);
    EXPECT_EQ(defaults->webPort, 80);
    EXPECT_EQ(defaults->publicHost, "127.0.0.1");
    EXPECT_EQ(defaults->version, build::version);
    EXPECT_TRUE(defaults->referee);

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
}

TEST(ServerOptions, RefusesWhatItCannotUse) {
    const std::vector<std::vector<std::string>> refused = {
        {"--port", "65536"},  {"--port", "-1"},           {"--port", "12ab"},    {"--port"},
        {"--web-port", ""},   {"--max-connections", "0"}, {"--public-host", ""}, {"--unknown", "1"},
        {"--referee", "yes"},
    };
    for (const auto& args : refused) {
        std::string error;
        EXPECT_FALSE(parseServerOptions(args, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

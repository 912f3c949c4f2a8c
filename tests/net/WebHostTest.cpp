/*
 * Checks that webHost and webPort take BRIVOLA_WEB_HOST and BRIVOLA_WEB_PORT from the environment,
 * and fall back to the build settings when a variable is unset or empty or the port is 0, 65536,
 * negative or has trailing text.
 */
#include "net/WebHost.h"

#include <gtest/gtest.h>

#include "BuildConfig.h"

#include <cstdlib>

TEST(WebHost, EnvironmentOverridesTheBuildSettings) {
    const struct {
        const char* host;
        const char* port;
        std::string expectedHost;
        int expectedPort;
    } cases[] = {
        {nullptr, nullptr, build::webHost, build::webPort},
        {"web.test", "8080", "web.test", 8080},
        {"", "0", build::webHost, build::webPort},
        {"h", "65536", "h", build::webPort},
        {"h", "80x", "h", build::webPort},
        {"h", "-1", "h", build::webPort},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.port ? c.port : "unset");
        // Every pass sets or unsets both variables, so no case inherits the previous case's
        // values.
        c.host ? ::setenv("BRIVOLA_WEB_HOST", c.host, 1) : ::unsetenv("BRIVOLA_WEB_HOST");
        c.port ? ::setenv("BRIVOLA_WEB_PORT", c.port, 1) : ::unsetenv("BRIVOLA_WEB_PORT");
        EXPECT_EQ(webHost(), c.expectedHost);
        EXPECT_EQ(webPort(), c.expectedPort);
    }
    ::unsetenv("BRIVOLA_WEB_HOST");
    ::unsetenv("BRIVOLA_WEB_PORT");
}

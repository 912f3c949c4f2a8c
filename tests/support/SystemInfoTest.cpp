/*
 * Checks how SystemInfo turns a VersionRecord into an OS code and how isWindowsXPOrLater judges a
 * record. Helpers build records field by field. version fills the fields of a full, extended
 * reading; basic marks the record as not extended and supplies the product type read from the
 * registry instead; unreadable marks the reading as failed. Each table row pairs a record with the
 * code SystemInfo must return for it.
 */
#include "support/SystemInfo.h"

#include <gtest/gtest.h>

namespace {

// The defaults (product type 1, no suite flags, architecture 0, empty csd) let most rows name only
// the platform and version.
VersionRecord version(int platform, int major, int minor, int product = 1, unsigned suite = 0,
                      int architecture = 0, const char* csd = "") {
    VersionRecord r;
    r.platformId = platform;
    r.major = major;
    r.minor = minor;
    r.productType = product;
    r.suiteMask = suite;
    r.architecture = architecture;
    r.csd = csd;
    return r;
}

// Platform 2 with extended set to false, so only the registry product type, or nullopt when it
// could not be read, tells the products apart.
VersionRecord basic(int major, int minor, std::optional<std::string> productType) {
    VersionRecord r = version(2, major, minor);
    r.extended = false;
    r.registryProductType = std::move(productType);
    return r;
}

// A record with read set to false; its version 6.1 would otherwise count as XP or later, so the
// failure alone must decide the result.
VersionRecord unreadable() {
    VersionRecord r = version(2, 6, 1);
    r.read = false;
    return r;
}

struct Row {
    const char* what;
    VersionRecord record;
    int code;
};

} // namespace

TEST(SystemInfo, ClassifiesByTheTables) {
    // Csd text ' B' and ' C' both give 2, and mixed-case registry types match as their uppercase
    // forms do. Adding 0x10 to the blade mask gives 19 instead of 22.
    const Row rows[] = {
        {"unreadable", unreadable(), 0},
        {"Win32s", version(0, 3, 1), 51},
        {"95", version(1, 4, 0), 1},
        {"95 OSR2", version(1, 4, 0, 1, 0, 0, " B"), 2},
        {"95 OSR2.5", version(1, 4, 0, 1, 0, 0, " C"), 2},
        {"98", version(1, 4, 10), 3},
        {"98 SE", version(1, 4, 10, 1, 0, 0, " A"), 4},
        {"ME", version(1, 4, 90), 5},
        {"95 family, unknown version", version(1, 4, 20), 0},
        {"NT 4 workstation", version(2, 4, 0), 8},
        {"NT 3.51, unknown product", version(2, 3, 51, 0), 6},
        {"2000 professional", version(2, 5, 0), 12},
        {"2000 with personal flag", version(2, 5, 0, 1, 0x200), 11},
        {"XP home", version(2, 5, 1, 1, 0x200), 17},
        {"XP professional", version(2, 5, 1), 18},
        {"XP x64 workstation keeps 19", version(2, 5, 2, 1, 0, 9), 19},
        {"Vista home", version(2, 6, 0, 1, 0x200), 34},
        {"Vista business", version(2, 6, 0), 29},
        {"this platform", platformVersionRecord(), 29},
        {"NT 5.3 matches no row", version(2, 5, 3, 0), 0},
        {"server 2008 datacenter", version(2, 6, 0, 3, 0x82), 44},
        {"server 2008 enterprise", version(2, 6, 0, 3, 0x2), 40},
        {"server 2008", version(2, 6, 0, 2), 38},
        {"2003 IA-64 datacenter", version(2, 5, 2, 3, 0x80, 6), 25},
        {"2003 IA-64 enterprise", version(2, 5, 2, 3, 0x2, 6), 24},
        {"2003 IA-64", version(2, 5, 2, 3, 0, 6), 23},
        {"2003 x64 datacenter", version(2, 5, 2, 3, 0x80, 9), 28},
        {"2003 x64 enterprise", version(2, 5, 2, 3, 0x2, 9), 27},
        {"2003 x64", version(2, 5, 2, 3, 0, 9), 26},
        {"2003 datacenter", version(2, 5, 2, 3, 0x80), 21},
        {"2003 enterprise", version(2, 5, 2, 3, 0x2), 20},
        {"2003 blade", version(2, 5, 2, 3, 0x400), 22},
        {"2003 blade with more flags", version(2, 5, 2, 3, 0x410), 19},
        {"2000 datacenter", version(2, 5, 0, 3, 0x80), 14},
        {"2000 advanced", version(2, 5, 0, 3, 0x2), 15},
        {"2000 server", version(2, 5, 0, 2), 13},
        {"NT 4 enterprise", version(2, 4, 0, 3, 0x2), 10},
        {"NT 4 server", version(2, 4, 0, 2), 9},
        {"basic, WINNT", basic(4, 0, "winnt"), 8},
        {"basic, WINNT on 5.0 keeps", basic(5, 0, "WINNT"), 11},
        {"basic, LANMANNT 5.2", basic(5, 2, "LanmanNT"), 19},
        {"basic, LANMANNT 5.0", basic(5, 0, "LANMANNT"), 13},
        {"basic, LANMANNT 4", basic(4, 0, "LANMANNT"), 9},
        {"basic, SERVERNT 5.2", basic(5, 2, "SERVERNT"), 20},
        {"basic, SERVERNT 5.0", basic(5, 0, "ServerNT"), 15},
        {"basic, SERVERNT 4", basic(4, 0, "SERVERNT"), 10},
        {"basic, registry unreadable", basic(5, 1, std::nullopt), 16},
    };
    // The platformVersionRecord row expects the same code as a default 6.0 record, so the system
    // running the tests must classify that way.
    for (const Row& row : rows) {
        EXPECT_EQ(SystemInfo(row.record).getOSCode(), row.code) << row.what;
    }
}

TEST(SystemInfo, XPOrLaterFromVersion51) {
    EXPECT_FALSE(isWindowsXPOrLater(version(2, 5, 0)));
    EXPECT_TRUE(isWindowsXPOrLater(version(2, 5, 1)));
    EXPECT_TRUE(isWindowsXPOrLater(version(2, 5, 2)));
    EXPECT_TRUE(isWindowsXPOrLater(version(2, 6, 0)));
    // Major is compared first, so 4.90 stays below 5.1 even though its minor is larger.
    EXPECT_FALSE(isWindowsXPOrLater(version(2, 4, 90)));
    EXPECT_FALSE(isWindowsXPOrLater(unreadable()));
    EXPECT_TRUE(isWindowsXPOrLater());
}

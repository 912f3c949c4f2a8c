/*
 * Maps a VersionRecord to a numeric system code through pure helper functions of the record.
 * classify rejects unread records and branches on the platform id; the 95-family branch looks at
 * the version and the service-pack letter. The NT branch takes a code by version from classifyNT,
 * then refines it by product type, suite mask and architecture for an extended record, or by the
 * registry product-type text for a basic one. 0 means no row matched.
 */
#include "support/SystemInfo.h"

#include <strings.h>

namespace {

constexpr unsigned suitePersonal = 0x200;
constexpr unsigned suiteDatacenter = 0x80;
constexpr unsigned suiteEnterprise = 0x2;
constexpr unsigned suiteBlade = 0x400;
constexpr int archIA64 = 6;
constexpr int archX64 = 9;

bool is(const VersionRecord& r, int major, int minor) {
    return r.major == major && r.minor == minor;
}
bool has(const VersionRecord& r, unsigned flag) {
    return (r.suiteMask & flag) != 0;
}

// The letter is the second character of the service-pack text; a text of one character or none
// gives '\0', which matches no letter below.
char csdLetter(const VersionRecord& r) {
    return r.csd.size() > 1 ? r.csd[1] : '\0';
}

int classifyWin9x(const VersionRecord& r) {
    if (is(r, 4, 0)) {
        return csdLetter(r) == 'C' || csdLetter(r) == 'B' ? 2 : 1;
    }
    if (is(r, 4, 10)) {
        return csdLetter(r) == 'A' ? 4 : 3;
    }
    return is(r, 4, 90) ? 5 : 0;
}

int classifyNT(const VersionRecord& r) {
    if (r.major == 6) {
        return 29;
    }
    if (is(r, 5, 2)) {
        return 19;
    }
    if (is(r, 5, 1)) {
        return 16;
    }
    if (is(r, 5, 0)) {
        return 11;
    }
    return r.major < 5 ? 6 : 0;
}

// Datacenter / enterprise / otherwise.
int bySuite(const VersionRecord& r, int datacenter, int enterprise, int other) {
    if (has(r, suiteDatacenter)) {
        return datacenter;
    }
    return has(r, suiteEnterprise) ? enterprise : other;
}

// Only extended workstation records on a non-x64 architecture reach this. For example NT 5.1 with
// the personal suite bit gives 17 and without it 18, and versions not listed keep the code from
// classifyNT.
int refineWorkstation(const VersionRecord& r, int code) {
    if (r.major == 4) {
        return 8;
    }
    if (is(r, 5, 1)) {
        return has(r, suitePersonal) ? 17 : 18;
    }
    if (is(r, 5, 0) && !has(r, suitePersonal)) {
        return 12;
    }
    if (r.major == 6 && has(r, suitePersonal)) {
        return 34;
    }
    return code;
}

int refineServer52(const VersionRecord& r) {
    if (r.architecture == archIA64) {
        return bySuite(r, 25, 24, 23);
    }
    if (r.architecture == archX64) {
        return bySuite(r, 28, 27, 26);
    }
    // Datacenter and enterprise are tested first, so the blade code 22 applies only when the mask
    // is exactly the blade bit; blade plus any other bit falls to 19.
    return bySuite(r, 21, 20, r.suiteMask == suiteBlade ? 22 : 19);
}

int refineServer(const VersionRecord& r) {
    if (is(r, 6, 0)) {
        return bySuite(r, 44, 40, 38);
    }
    if (is(r, 5, 2)) {
        return refineServer52(r);
    }
    if (is(r, 5, 0)) {
        return bySuite(r, 14, 15, 13);
    }
    return has(r, suiteEnterprise) ? 10 : 9;
}

// For 5.2 / 5.0 / major below 5; 0 where the row has no entry.
int byVersion(const VersionRecord& r, int v52, int v50, int below5, int code) {
    int refined = 0;
    if (is(r, 5, 2)) {
        refined = v52;
    } else if (is(r, 5, 0)) {
        refined = v50;
    } else if (r.major < 5) {
        refined = below5;
    }
    // A zero entry leaves the code from classifyNT standing, so for WINNT only versions below 5
    // change.
    return refined ? refined : code;
}

int refineByRegistry(const VersionRecord& r, int code) {
    if (!r.registryProductType) {
        return code;
    }
    const char* type = r.registryProductType->c_str();
    // Case is ignored, so "winnt" selects the same row; any other text keeps the code.
    if (strcasecmp(type, "WINNT") == 0) {
        return byVersion(r, 0, 0, 8, code);
    }
    if (strcasecmp(type, "LANMANNT") == 0) {
        return byVersion(r, 19, 13, 9, code);
    }
    if (strcasecmp(type, "SERVERNT") == 0) {
        return byVersion(r, 20, 15, 10, code);
    }
    return code;
}

int refineNT(const VersionRecord& r, int code) {
    if (!r.extended) {
        return refineByRegistry(r, code);
    }
    // With the default platform record (NT 6.2, workstation, x64), classifyNT gives 29 and both
    // tests fail, so the code stays 29.
    if (r.productType == 1 && r.architecture != archX64) {
        return refineWorkstation(r, code);
    }
    if (r.productType == 2 || r.productType == 3) {
        return refineServer(r);
    }
    return code;
}

} // namespace

VersionRecord platformVersionRecord() {
    VersionRecord record;
    record.platformId = 2;
    record.major = 6;
    record.minor = 2;
    record.productType = 1;
    record.architecture = archX64;
    return record;
}

SystemInfo::SystemInfo() : SystemInfo(platformVersionRecord()) {}

SystemInfo::SystemInfo(const VersionRecord& record) : osCode(classify(record)) {}

int SystemInfo::classify(const VersionRecord& r) {
    if (!r.read) {
        return 0;
    }
    switch (r.platformId) {
    case 0:
        return 51;
    case 1:
        return classifyWin9x(r);
    case 2:
        return refineNT(r, classifyNT(r));
    default:
        return 0;
    }
}

bool isWindowsXPOrLater(const VersionRecord& record) {
    return record.read && (record.major >= 6 || (record.major == 5 && record.minor != 0));
}

bool isWindowsXPOrLater() {
    return isWindowsXPOrLater(platformVersionRecord());
}

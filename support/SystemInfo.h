#pragma once

#include <optional>
#include <string>

// What the system reports about its version, in the shape of the Windows
// version records: platform 0 (Win32s), 1 (the 95 family) or 2 (NT), the
// version numbers, the service-pack text, and for the extended record the
// suite mask, product type (1 workstation, 2 and 3 server) and processor
// architecture (6 IA-64, 9 x64).
struct VersionRecord {
    bool read = true;     // false when no version record could be obtained
    bool extended = true; // false when only the basic record was read
    int platformId = 2;
    int major = 0;
    int minor = 0;
    std::string csd;
    unsigned suiteMask = 0;
    int productType = 1;
    int architecture = 0;
    // The "ProductType" registry text consulted for a basic record; absent
    // when it cannot be read.
    std::optional<std::string> registryProductType;
};

// The record this platform reports: that of a current Windows as programs
// without a compatibility manifest see it (NT 6.2, workstation, x64).
VersionRecord platformVersionRecord();

// Classifies a system into the numeric code the text-drawing loader checks
// before it looks for its graphics libraries; 0 when no row applies.
class SystemInfo {
public:
    SystemInfo();
    explicit SystemInfo(const VersionRecord& record);
    virtual ~SystemInfo() = default;

    int getOSCode() const { return osCode; }

    static int classify(const VersionRecord& record);

private:
    int osCode;
};

// True from version 5.1 on (help files in the newer format); false for older
// systems and when the version cannot be read.
bool isWindowsXPOrLater(const VersionRecord& record);
bool isWindowsXPOrLater();

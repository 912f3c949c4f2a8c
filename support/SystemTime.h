#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>

// A moment in UTC as the 16-byte record the update check stores: eight
// unsigned 16-bit little-endian fields, year, month (1..12), day of week
// (0 = Sunday), day of month, hour, minute, second, millisecond.
struct SystemTime {
    uint16_t year = 0;
    uint16_t month = 0;
    uint16_t dayOfWeek = 0;
    uint16_t day = 0;
    uint16_t hour = 0;
    uint16_t minute = 0;
    uint16_t second = 0;
    uint16_t milliseconds = 0;

    static constexpr size_t recordSize = 16;
    using Record = std::array<unsigned char, recordSize>;

    static SystemTime fromTimePoint(std::chrono::system_clock::time_point moment);
    // None when a field lies outside its range (month 13, day 31 of April,
    // hour 24 and the like) or the day lies beyond the clock's range (some
    // three centuries around 1970); the day of week is not checked.
    std::optional<std::chrono::system_clock::time_point> toTimePoint() const;

    Record toRecord() const;
    static SystemTime fromRecord(const Record& record);
};

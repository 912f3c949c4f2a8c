/*
 * Checks SystemTime's conversions between a system_clock time point, its fields and its 16-byte
 * record, and which field values toTimePoint accepts. toTimePoint yields an empty result for
 * fields that name no real moment, and the tests walk each field just past the end of its valid
 * range.
 */
#include "support/SystemTime.h"

#include <gtest/gtest.h>

using namespace std::chrono;

TEST(SystemTime, RecordHoldsUtcFieldsLittleEndian) {
    const system_clock::time_point moment =
        sys_days{2026y / December / 16} + hours(13) + minutes(4) + seconds(5) + milliseconds(789);
    SystemTime time = SystemTime::fromTimePoint(moment);
    SystemTime::Record record = time.toRecord();
    // The record holds the eight fields in the order listed below, each as two bytes with the low
    // byte first.
    const SystemTime::Record expected = {0xEA, 0x07, 12, 0, 3, 0, 16,   0,
                                         13,   0,    4,  0, 5, 0, 0x15, 0x03};
    EXPECT_EQ(record, expected);
    // The milliseconds survive the trip through the record, giving back the same time point.
    EXPECT_EQ(SystemTime::fromRecord(record).toTimePoint(), moment);
}

TEST(SystemTime, EachFieldsRangeEndsWhereTheCalendarsDoes) {
    // Fields: year, month, day of week, day, hour, minute, second, millisecond.
    const std::pair<SystemTime, system_clock::time_point> valid[] = {
        {{2024, 1, 1, 1, 0, 0, 0, 0}, sys_days{2024y / January / 1}},
        {{2024, 12, 2, 31, 23, 59, 59, 999},
         sys_days{2024y / December / 31} + hours(23) + minutes(59) + seconds(59) +
             milliseconds(999)},
        {{2024, 2, 4, 29, 0, 0, 0, 0}, sys_days{2024y / February / 29}},
    };
    // The day-of-week field is set to match each date, so these rows exercise the other fields.
    for (const auto& [time, moment] : valid) {
        EXPECT_EQ(time.toTimePoint(), moment) << time.month << "/" << time.day;
    }

    // The first value past each end of a field's range, from the last moment
    // of a year, and days that only some months or years have.
    const std::pair<const char*, SystemTime> invalid[] = {
        {"month 0", {2024, 0, 2, 31, 23, 59, 59, 999}},
        {"month 13", {2024, 13, 2, 31, 23, 59, 59, 999}},
        {"day 0", {2024, 12, 2, 0, 23, 59, 59, 999}},
        {"day 32", {2024, 12, 2, 32, 23, 59, 59, 999}},
        {"hour 24", {2024, 12, 2, 31, 24, 59, 59, 999}},
        {"minute 60", {2024, 12, 2, 31, 23, 60, 59, 999}},
        {"second 60", {2024, 12, 2, 31, 23, 59, 60, 999}},
        {"millisecond 1000", {2024, 12, 2, 31, 23, 59, 59, 1000}},
        {"April 31", {2024, 4, 3, 31, 0, 0, 0, 0}},
        {"February 30 of a leap year", {2024, 2, 5, 30, 0, 0, 0, 0}},
        {"February 29 of a common year", {2023, 2, 3, 29, 0, 0, 0, 0}},
        {"largest fields", {2024, 60000, 2, 60000, 60000, 60000, 60000, 60000}},
    };
    for (const auto& [what, time] : invalid) {
        // Each row but the last changes one field of an otherwise valid moment; in the last, every
        // large field is 60000 and must still be refused.
        EXPECT_FALSE(time.toTimePoint()) << what;
    }
}

/*
 * Converts between system_clock moments, the broken-down SystemTime fields and their 16-byte
 * little-endian record. toRecord and fromRecord walk the fields in the same order from year to
 * milliseconds, so each one reads back what the other wrote. toTimePoint is the only step that
 * validates the fields.
 */
#include "support/SystemTime.h"

namespace {

using namespace std::chrono;

void putField(SystemTime::Record& record, size_t index, uint16_t value) {
    // Low byte first: a year of 2024, 0x07E8, is stored as 0xE8 and then 0x07.
    record[2 * index] = static_cast<unsigned char>(value & 0xff);
    record[2 * index + 1] = static_cast<unsigned char>(value >> 8);
}

uint16_t fieldAt(const SystemTime::Record& record, size_t index) {
    return static_cast<uint16_t>(record[2 * index] | (record[2 * index + 1] << 8));
}

// Whether every moment of the day fits the clock's count of ticks; the
// first and last partial days of its range are left out.
bool representable(sys_days date) {
    // The strict comparisons also refuse the days beginning at earliest and at latest; latest
    // begins the partial last day, where adding the time of day could overflow.
    constexpr sys_days earliest = ceil<days>(system_clock::time_point::min());
    constexpr sys_days latest = floor<days>(system_clock::time_point::max());
    return date > earliest && date < latest;
}

} // namespace

SystemTime SystemTime::fromTimePoint(system_clock::time_point moment) {
    // floor rounds a moment before 1970 down to its own day, so moment - day is never negative and
    // the time of day stays within 00:00:00.000 to 23:59:59.999.
    sys_days day = floor<days>(moment);
    year_month_day date(day);
    hh_mm_ss<std::chrono::milliseconds> clock(floor<std::chrono::milliseconds>(moment - day));
    SystemTime time;
    time.year = static_cast<uint16_t>(static_cast<int>(date.year()));
    time.month = static_cast<uint16_t>(static_cast<unsigned>(date.month()));
    time.dayOfWeek = static_cast<uint16_t>(weekday(day).c_encoding());
    time.day = static_cast<uint16_t>(static_cast<unsigned>(date.day()));
    time.hour = static_cast<uint16_t>(clock.hours().count());
    time.minute = static_cast<uint16_t>(clock.minutes().count());
    time.second = static_cast<uint16_t>(clock.seconds().count());
    time.milliseconds = static_cast<uint16_t>(clock.subseconds().count());
    return time;
}

std::optional<system_clock::time_point> SystemTime::toTimePoint() const {
    // The calendar's year holds a short, so a larger field would wrap round.
    if (year > static_cast<int>(std::chrono::year::max())) {
        return std::nullopt;
    }
    // ok() rejects month 0 or 13 and days the month lacks, for example 29 February 2023, before
    // the day is converted.
    year_month_day date{std::chrono::year(year), std::chrono::month(month), std::chrono::day(day)};
    if (!date.ok() || !representable(date) || hour > 23 || minute > 59 || second > 59 ||
        milliseconds > 999) {
        return std::nullopt;
    }
    return sys_days(date) + hours(hour) + minutes(minute) + seconds(second) +
           std::chrono::milliseconds(milliseconds);
}

SystemTime::Record SystemTime::toRecord() const {
    Record record{};
    const uint16_t fields[] = {year, month, dayOfWeek, day, hour, minute, second, milliseconds};
    for (size_t i = 0; i < std::size(fields); ++i) {
        putField(record, i, fields[i]);
    }
    return record;
}

SystemTime SystemTime::fromRecord(const Record& record) {
    SystemTime time;
    uint16_t* fields[] = {&time.year, &time.month,  &time.dayOfWeek, &time.day,
                          &time.hour, &time.minute, &time.second,    &time.milliseconds};
    for (size_t i = 0; i < std::size(fields); ++i) {
        *fields[i] = fieldAt(record, i);
    }
    return time;
}

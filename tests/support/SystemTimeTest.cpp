#include "support/SystemTime.h"

#include <gtest/gtest.h>

using namespace std::chrono;

TEST(SystemTime, RecordHoldsUtcFieldsLittleEndian) {
    const system_clock::time_point moment =
        sys_days{2026y / December / 16} + hours(13) + minutes(4) + seconds(5) + milliseconds(789);
    SystemTime time = SystemTime::fromTimePoint(moment);
    SystemTime::Record record = time.toRecord();
    const SystemTime::Record expected = {0xEA, 0x07, 12, 0, 3, 0, 16,   0,
                                         13,   0,    4,  0, 5, 0, 0x15, 0x03};
    EXPECT_EQ(record, expected);
    EXPECT_EQ(SystemTime::fromRecord(record).toTimePoint(), moment);
}

TEST(SystemTime, OutOfRangeFieldsAreNoMoment) {
    SystemTime valid = SystemTime::fromTimePoint(sys_days{2024y / February / 29});
    ASSERT_TRUE(valid.toTimePoint());
    const std::pair<const char*, uint16_t SystemTime::*> fields[] = {
        {"month", &SystemTime::month},   {"day", &SystemTime::day},
        {"hour", &SystemTime::hour},     {"minute", &SystemTime::minute},
        {"second", &SystemTime::second}, {"milliseconds", &SystemTime::milliseconds},
    };
    for (auto [what, field] : fields) {
        SystemTime broken = valid;
        broken.*field = 60000;
        EXPECT_FALSE(broken.toTimePoint()) << what;
    }
    SystemTime february30 = valid;
    february30.day = 30;
    EXPECT_FALSE(february30.toTimePoint());
    SystemTime month0 = valid;
    month0.month = 0;
    EXPECT_FALSE(month0.toTimePoint());
}

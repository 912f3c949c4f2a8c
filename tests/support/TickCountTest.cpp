#include "support/TickCount.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

int64_t steadyMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

TEST(TickCount, SourceCanBeFixedAndRestored) {
    setTickCountSource([] { return 123456u; });
    EXPECT_EQ(getTickCount(), 123456u);
    EXPECT_EQ(getTickCount(), 123456u);
    setTickCountSource(nullptr);
    EXPECT_NE(getTickCount(), 123456u);
}

TEST(TickCount, RealClockCountsSteadyMilliseconds) {
    // Each tick reading is taken between two steady-clock readings, so the
    // ticks that pass lie between the steady milliseconds passing between the
    // inner and between the outer readings, however the thread is scheduled.
    // The stretch is 10 ms or more, long enough to tell a clock in seconds,
    // hundredths or microseconds from one in milliseconds.
    const int64_t before = steadyMilliseconds();
    const uint32_t firstTick = getTickCount();
    const int64_t afterFirst = steadyMilliseconds();
    int64_t beforeLast = afterFirst;
    while (beforeLast < afterFirst + 10) {
        beforeLast = steadyMilliseconds();
    }
    const uint32_t lastTick = getTickCount();
    const int64_t after = steadyMilliseconds();

    const int64_t ticks = static_cast<uint32_t>(lastTick - firstTick);
    EXPECT_GE(ticks, beforeLast - afterFirst);
    EXPECT_LE(ticks, after - before);
}

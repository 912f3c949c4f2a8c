#include "support/TickCount.h"

#include <gtest/gtest.h>

TEST(TickCount, SourceCanBeFixedAndRestored) {
    setTickCountSource([] { return 123456u; });
    EXPECT_EQ(getTickCount(), 123456u);
    setTickCountSource(nullptr);
    uint32_t first = getTickCount();
    uint32_t second = getTickCount();
    EXPECT_GE(second - first, 0u);
    EXPECT_LT(second - first, 60000u) << "a monotonic millisecond clock";
}

#include "support/TickCount.h"

#include <gtest/gtest.h>

#include <chrono>

TEST(TickCount, SourceCanBeFixedAndRestored) {
    setTickCountSource([] { return 123456u; });
    EXPECT_EQ(getTickCount(), 123456u);
    EXPECT_EQ(getTickCount(), 123456u);

    // The real clock again: it moves on in small steps.
    setTickCountSource(nullptr);
    const uint32_t first = getTickCount();
    uint32_t later = first;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (later == first && std::chrono::steady_clock::now() < giveUp) {
        later = getTickCount();
    }
    EXPECT_NE(later, first) << "the real clock runs";
    EXPECT_LT(later - first, 1000u) << "in milliseconds";
}

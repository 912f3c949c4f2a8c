#pragma once

#include <cstdint>
#include <functional>

// The process's 32-bit millisecond clock: the game clock and the seed of every
// deal. It counts from an arbitrary start on a monotonic clock and wraps after
// about 49 days. Tests and tools replace its source to fix the deal's seed.
uint32_t getTickCount();

// Replaces the clock's source; an empty function restores the real clock.
void setTickCountSource(std::function<uint32_t()> source);

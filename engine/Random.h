#pragma once

#include <cstdint>

namespace engine {

// The program's pseudo-random generator: a 32-bit linear congruential
// generator (state = state * 214013 + 2531011) returning 15-bit numbers, one
// state per thread, starting at 1 so the first number is 41. The deal seeds it
// with the millisecond tick count; the controller draws the first dealer from
// it unseeded.
class Random {
public:
    static constexpr int Max = 32767;

    static void seed(uint32_t state);
    static uint32_t state();
    // A number from 0 to 32767.
    static int next();
    // (r * 39) / 32767: 0..39, 39 only for r = 32767.
    static int slotIndex();
    // (r * 3) / 32767: 0..3, 3 only for r = 32767.
    static int seatIndex();
};

} // namespace engine

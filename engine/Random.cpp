/*
 * Each thread keeps its own generator state; next steps it, and slotIndex and seatIndex each use
 * up one step before scaling it.
 */
#include "engine/Random.h"

namespace engine {

namespace {
thread_local uint32_t generatorState = 1;
}

void Random::seed(uint32_t state) {
    generatorState = state;
}

uint32_t Random::state() {
    return generatorState;
}

int Random::next() {
    generatorState = generatorState * 214013u + 2531011u;
    // The result is bits 16 to 30 of the new state.
    return static_cast<int>((generatorState >> 16) & 32767u);
}

int Random::slotIndex() {
    return next() * 39 / Max;
}

int Random::seatIndex() {
    return next() * 3 / Max;
}

} // namespace engine

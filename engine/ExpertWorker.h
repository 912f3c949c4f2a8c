#pragma once

#include "engine/BestCaptures.h"
#include "engine/HandState.h"
#include "engine/TableCaptures.h"

#include <cstdint>
#include <vector>

namespace engine {

// What one thread of the expert's search does on a deal with every card
// known: play the hand out by a quick rule of thumb in every seat, or search
// it exactly with both teams playing their best. It keeps the buffers it
// needs between calls, so that once they have grown it allocates nothing.
class ExpertWorker {
public:
    ExpertWorker();

    // The quick rule of thumb: the play of the seat on turn.
    HandMove rolloutMove(const HandState& state);
    // Plays the hand out with the rule of thumb; the team's points minus
    // the other team's.
    int playOut(HandState state, int team);
    // The same with both teams playing their best, searched with bounds.
    int solve(HandState& state, int team, int alpha, int beta);

    // Starts a new deal: positions remembered from earlier deals are
    // forgotten, so that a search costs the same whatever came before it.
    // Each play-out on the deal starts its noise from noiseSeed, so that the
    // candidates of one deal meet the same noise.
    void newDeal(uint64_t noiseSeed = 0) {
        ++generation;
        noiseStart = noiseSeed;
    }
    // Each card the rule of thumb weighs gets up to this many points more or
    // less, drawn at random: the play-outs of a deal then differ from sample
    // to sample, and their mean weighs more than one line of play. 0: none.
    void setNoise(float amount) { noiseAmount = amount; }

    // Positions searched exactly since the worker was made.
    int64_t nodes = 0;

private:
    // The plays of the seat on turn into the buffer of this depth, captures
    // first: they most often settle the bounds early.
    std::vector<HandMove>& orderedMoves(const HandState& state);

    // A position searched, remembered with the bound its value is: exact,
    // at least (the search was cut above it) or at most.
    struct Remembered {
        uint64_t key = 0;
        uint32_t generation = 0;
        int16_t value = 0;
        int8_t bound = 0;
    };
    static uint64_t keyOf(const HandState& state, int team);
    // Uniform in [-noiseAmount, noiseAmount).
    float noise();

    TableCaptures captures;
    std::vector<Remembered> remembered;
    uint32_t generation = 1;
    BestCaptures rolloutCaptures;
    std::vector<std::vector<HandMove>> movesByDepth;
    float noiseAmount = 0.0f;
    uint64_t noiseStart = 0;
    uint64_t noiseState = 0;
};

} // namespace engine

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

    // Positions searched exactly since the worker was made.
    int64_t nodes = 0;

private:
    // The plays of the seat on turn into the buffer of this depth, captures
    // first: they most often settle the bounds early.
    std::vector<HandMove>& orderedMoves(const HandState& state);

    TableCaptures captures;
    BestCaptures rolloutCaptures;
    std::vector<std::vector<HandMove>> movesByDepth;
};

} // namespace engine

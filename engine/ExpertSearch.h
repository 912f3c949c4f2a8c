#pragma once

#include "engine/ExpertWorker.h"
#include "engine/HandState.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class SearchPool;

// How much work the expert may spend on one decision. The amount is counted
// in simulated plays, not in time, so that a decision depends only on the
// seed and on what the seat knows.
struct ExpertBudget {
    // Simulated plays per decision, shared out over samples of the hidden
    // cards: each sample plays every candidate out to the end of the hand.
    // On the threads of a usual machine a first decision takes about as long
    // as one thread took for half of it.
    int64_t plays = 480000;
    int minSamples = 16;
    int maxSamples = 1200;
    // With this many cards left in all hands, each sample is searched to the
    // end of the hand exactly instead of being played out once.
    int exactCards = 12;
    int exactSamples = 240;
    // The exact search stops drawing samples once it has visited this many
    // positions, which bounds it on crowded tables.
    int64_t exactNodes = 2000000;
    // The play-outs' noise (ExpertWorker::setNoise), in points; 0 for none.
    // With none, every play-out of a deal would follow one line of play.
    float rolloutNoise = 0.25f;
    // Threads that share out the samples; 0 for the cores available, at most
    // 8. The decision is the same whatever their number.
    int threads = 0;
};

// Determinized Monte Carlo search over the hidden cards. Each sample deals
// the unseen cards at random to the other seats, as many as each holds; on
// it every candidate play is played out to the end of the hand by a quick
// rule of thumb in every seat, with a little noise of the sample's own (or,
// late in the hand, searched exactly with both teams playing their best),
// and scored as the searching team's points minus the other team's. A
// candidate's worth is its mean over the samples; all candidates are judged
// on the same samples. Each sample draws from its own generator, seeded from
// the search's seed and its number, so the samples can be shared out over
// threads and still give the same worths.
class ExpertSearch {
public:
    explicit ExpertSearch(const ExpertBudget& budget);
    ~ExpertSearch();
    ExpertSearch(const ExpertSearch&) = delete;
    ExpertSearch& operator=(const ExpertSearch&) = delete;

    // The position as the seat on turn (known.seat) sees it: its own hand,
    // the table, the captures and sweeps so far. unseen are the cards in no
    // known place, held[s] how many of them seat s holds. Returns the mean
    // worth of each candidate. stop, when set, is asked by the calling
    // thread after each sample it finishes and ends the search early when it
    // answers true; the samples already finished in order count.
    std::vector<double> evaluate(const HandState& known, CardMask unseen,
                                 const std::array<int, SeatCount>& held,
                                 const std::vector<HandMove>& candidates, uint64_t seed,
                                 const std::function<bool()>& stop = {});

    // Number of samples evaluate draws for the position.
    int sampleCount(int cardsLeft, std::size_t candidates) const;
    // Samples drawn and positions searched exactly by the latest evaluate.
    int samplesDrawn() const { return drawn; }
    int64_t nodesSearched() const { return nodes; }
    // Threads the search shares its samples out over.
    int threadCount() const;

    // The quick rule of thumb: the play of the seat on turn.
    HandMove rolloutMove(const HandState& state) { return workers.front().rolloutMove(state); }

private:
    // One sample: the hidden cards dealt from the sample's own generator.
    HandState deal(const HandState& known, CardMask unseen, const std::array<int, SeatCount>& held,
                   uint64_t random) const;

    ExpertBudget budget;
    int drawn = 0;
    int64_t nodes = 0;
    std::vector<ExpertWorker> workers;
    std::unique_ptr<SearchPool> pool;
};

} // namespace engine

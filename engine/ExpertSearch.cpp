// The expert's search: samples of the hidden cards, each candidate played out
// or searched exactly on every sample, the samples shared out over threads.
#include "engine/ExpertSearch.h"

#include "engine/SearchPool.h"

#include <algorithm>
#include <bit>
#include <mutex>

namespace engine {

namespace {

constexpr int noLimit = 1000;

uint64_t nextRandom(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The generator state of one sample: the search's seed and the sample's
// number, mixed, so that no two samples share a sequence.
uint64_t sampleSeed(uint64_t seed, int sample) {
    uint64_t state = seed ^ (0xD6E8FEB86659FD93ull * (static_cast<uint64_t>(sample) + 1));
    return nextRandom(state);
}

// Which samples the threads take and which the search keeps. Samples are
// taken in order; the search keeps the first `limit` of them, and the limit
// falls to the first count at which the positions searched reach the
// budget's, which depends only on the samples and never on which thread
// finished first. A sample taken past the limit is thrown away.
class Schedule {
public:
    Schedule(int samples, bool exact, int64_t nodeBudget)
        : limit(samples), exact(exact), nodeBudget(nodeBudget), positions(samples, -1) {}

    // The next sample to work on, or -1 when none is left.
    int take() {
        std::lock_guard<std::mutex> guard(lock);
        return next < limit ? next++ : -1;
    }

    void finish(int sample, int64_t searched) {
        std::lock_guard<std::mutex> guard(lock);
        positions[sample] = searched;
        while (finished < limit && positions[finished] >= 0) {
            nodes += positions[finished++];
            if (exact && nodes >= nodeBudget) {
                limit = finished;
            }
        }
    }

    // Ends the search at the samples finished in order so far, the first at
    // least.
    void stop() {
        std::lock_guard<std::mutex> guard(lock);
        limit = std::max(finished, 1);
    }

    // Once every thread is done: the samples kept and their positions.
    int kept() const { return limit; }
    int64_t nodesKept() const { return nodes; }

private:
    std::mutex lock;
    int next = 0;
    int limit;
    int finished = 0;
    int64_t nodes = 0;
    bool exact;
    int64_t nodeBudget;
    std::vector<int64_t> positions;
};

// The noise of one sample's play-outs, drawn apart from its deal.
uint64_t noiseSeed(uint64_t seed, int sample) {
    return sampleSeed(~seed, sample);
}

} // namespace

ExpertSearch::ExpertSearch(const ExpertBudget& budget) : budget(budget), workers(1) {}

ExpertSearch::~ExpertSearch() = default;

int ExpertSearch::threadCount() const {
    return budget.threads > 0 ? budget.threads : SearchPool::defaultWorkers();
}

int ExpertSearch::sampleCount(int cardsLeft, std::size_t candidates) const {
    if (cardsLeft <= budget.exactCards) {
        return std::max(1, budget.exactSamples);
    }
    const int64_t perSample =
        static_cast<int64_t>(std::max<std::size_t>(candidates, 1)) * std::max(cardsLeft, 1);
    const int64_t samples = budget.plays / perSample;
    return static_cast<int>(
        std::clamp<int64_t>(samples, std::max(1, budget.minSamples), budget.maxSamples));
}

std::vector<double> ExpertSearch::evaluate(const HandState& known, CardMask unseen,
                                           const std::array<int, SeatCount>& held,
                                           const std::vector<HandMove>& candidates, uint64_t seed,
                                           const std::function<bool()>& stop) {
    const int team = HandState::teamOf(known.seat);
    int hidden = 0;
    for (int count : held) {
        hidden += count;
    }
    const int cardsLeft = known.cardsLeft + std::min(hidden, std::popcount(unseen));
    const bool exact = cardsLeft <= budget.exactCards;
    const int samples = sampleCount(cardsLeft, candidates.size());
    if (!pool && threadCount() > 1) {
        pool = std::make_unique<SearchPool>(threadCount());
        workers.resize(pool->size());
    }

    const std::size_t width = candidates.size();
    std::vector<int> scores(static_cast<std::size_t>(samples) * width);
    Schedule schedule(samples, exact, budget.exactNodes);
    const auto job = [&](int worker) {
        ExpertWorker& mine = workers[worker];
        for (int sample = schedule.take(); sample >= 0; sample = schedule.take()) {
            const HandState world = deal(known, unseen, held, sampleSeed(seed, sample));
            const int64_t nodesBefore = mine.nodes;
            mine.setNoise(budget.rolloutNoise);
            mine.newDeal(noiseSeed(seed, sample));
            int* out = &scores[static_cast<std::size_t>(sample) * width];
            for (std::size_t k = 0; k < width; ++k) {
                HandState next = world;
                next.play(candidates[k]);
                out[k] =
                    exact ? mine.solve(next, team, -noLimit, noLimit) : mine.playOut(next, team);
            }
            schedule.finish(sample, mine.nodes - nodesBefore);
            // The clock is read by the calling thread only.
            if (worker == 0 && stop && stop()) {
                schedule.stop();
            }
        }
    };
    if (pool) {
        pool->run(job);
    } else {
        job(0);
    }

    drawn = schedule.kept();
    nodes = schedule.nodesKept();
    std::vector<double> worths(width, 0.0);
    for (int sample = 0; sample < drawn; ++sample) {
        for (std::size_t k = 0; k < width; ++k) {
            worths[k] += scores[static_cast<std::size_t>(sample) * width + k];
        }
    }
    for (double& worth : worths) {
        worth /= drawn;
    }
    return worths;
}

HandState ExpertSearch::deal(const HandState& known, CardMask unseen,
                             const std::array<int, SeatCount>& held, uint64_t random) const {
    int cards[DeckSize];
    int count = 0;
    for (; unseen != 0; unseen &= unseen - 1) {
        cards[count++] = std::countr_zero(unseen);
    }
    for (int i = count - 1; i > 0; --i) {
        const int j = static_cast<int>(nextRandom(random) % static_cast<uint64_t>(i + 1));
        std::swap(cards[i], cards[j]);
    }
    HandState world = known;
    int next = 0;
    for (int seat = 0; seat < SeatCount; ++seat) {
        if (seat == known.seat) {
            continue;
        }
        for (int k = 0; k < held[seat] && next < count; ++k) {
            world.hands[seat] |= CardMask{1} << cards[next++];
        }
    }
    world.cardsLeft = known.cardsLeft + next;
    return world;
}

} // namespace engine

// The capture search of engine::Types: which table cards a played card may take.
#include "engine/Types.h"

#include <algorithm>
#include <array>
#include <utility>

namespace engine {

namespace {

// Depth-first search for sets of two or more candidates whose face values add
// up to the target. Sets are kept by their number of cards: two, three, four,
// then larger sets (only possible with several aces and twos) in the order
// found.
class SumSearch {
public:
    SumSearch(const CardVector& candidates, int target) : candidates(candidates), target(target) {}

    void run() {
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            partial.assign(1, candidates[i]);
            extend(candidates[i].face(), i + 1);
        }
    }

    void writeTo(const Card& played, CombinationList& out) const {
        for (const CombinationList& group : groups) {
            for (const CardVector& set : group) {
                CardVector combination;
                combination.reserve(set.size() + 1);
                combination.push_back(played);
                combination.insert(combination.end(), set.begin(), set.end());
                out.push_back(std::move(combination));
            }
        }
    }

private:
    void extend(int sum, std::size_t from) {
        for (std::size_t j = from; j < candidates.size(); ++j) {
            int next = sum + candidates[j].face();
            if (next > target) {
                continue;
            }
            partial.push_back(candidates[j]);
            if (next == target) {
                record(partial);
            } else {
                extend(next, j + 1);
            }
            partial.pop_back();
        }
    }

    void record(const CardVector& set) {
        std::size_t group = std::min<std::size_t>(set.size(), 5) - 2;
        groups[group].push_back(set);
    }

    const CardVector& candidates;
    const int target;
    CardVector partial;
    std::array<CombinationList, 4> groups; // two, three, four, five or more
};

} // namespace

int Types::findCombinations(const Card& played, const CardVector& table, CombinationList& out) {
    out.clear();
    for (const Card& card : table) {
        if (card.value == played.value) {
            out.push_back({played, card});
            return 1;
        }
    }

    CardVector candidates;
    for (const Card& card : table) {
        if (card.value < played.value) {
            candidates.push_back(card);
        }
    }
    if (candidates.empty()) {
        return 0;
    }

    SumSearch search(candidates, played.face());
    search.run();
    search.writeTo(played, out);
    return static_cast<int>(out.size());
}

} // namespace engine

// The expert's hint for a seat, from the engine's public state.
#include "engine/ExpertHint.h"

#include "engine/BrivolaEngine.h"
#include "engine/PlayerExpert.h"

namespace engine {

std::optional<ExpertHint> ExpertHint::forSeat(const BrivolaEngine& engine, int seat, uint64_t seed,
                                              const ExpertBudget& budget) {
    const Player* player = engine.getPlayer(seat);
    if (player == nullptr || player->hand.empty() || engine.getCurrentSeat() != seat) {
        return std::nullopt;
    }
    // Only what every seat sees: the piles taken, the sweeps, the last
    // taker, and the count of cards each seat holds.
    PlayerExpert::Knowledge learnt;
    learnt.decreasing = engine.getOrdersDecreasing();
    learnt.dealt = HandSize;
    learnt.lastTaker = engine.getLastTaker();
    for (int other = 0; other < SeatCount; ++other) {
        const Player& at = *engine.getPlayer(other);
        const int team = HandState::teamOf(other);
        learnt.captured[team] |= maskOf(at.takenCards);
        learnt.sweeps[team] += at.zirlaCount;
        learnt.playsBySeat[other] = HandSize - static_cast<int>(at.hand.size());
    }
    PlayerExpert expert(seed, budget);
    expert.init(seat, player->name);
    expert.takeSeat(player->hand, learnt);
    ExpertHint hint;
    hint.card = expert.advise(engine.getTable());
    hint.combination = expert.chosenCombination;
    return hint;
}

} // namespace engine

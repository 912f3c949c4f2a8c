#pragma once

#include "engine/BrivolaEngine.h"
#include "tools/sim/HandRecord.h"

namespace sim {

// The rules engine with a computer player in every seat, the user's seat
// included, that writes down the deal, every card played and the cards left
// to the last taker.
class SimEngine : public engine::BrivolaEngine {
public:
    bool setPlayer(int seat, bool isOnline, std::string name) override;
    void dealCards(bool ordersDecreasing) override;
    int step(float elapsed) override;

    // Fills the deal, the moves and the leftovers.
    HandRecord record;

private:
    void recordMove(int seat, int round, const engine::CardVector& handBefore, int sweepsBefore);
    void recordLeftover(int seat, const std::array<std::size_t, engine::SeatCount>& pilesBefore);
};

} // namespace sim

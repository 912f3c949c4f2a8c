#pragma once

#include "engine/BrivolaEngine.h"
#include "engine/ExpertSearch.h"
#include "tools/sim/HandRecord.h"
#include "tools/sim/SimOptions.h"

namespace sim {

// The rules engine with a computer player in every seat, the user's seat
// included, that writes down the deal, every card played and the cards left
// to the last taker. Each team's seats get the player the lineup names; an
// expert's seed comes from the hand's seed and its seat.
class SimEngine : public engine::BrivolaEngine {
public:
    explicit SimEngine(const Lineup& lineup = {}, uint32_t handSeed = 0)
        : lineup(lineup), handSeed(handSeed) {}

    bool setPlayer(int seat, bool isOnline, std::string name) override;
    void dealCards(bool ordersDecreasing) override;
    int step(float elapsed) override;

    // The expert's budget for the lineup.
    static engine::ExpertBudget expertBudget(const Lineup& lineup);
    // Waits for the decision of the seat on turn when it runs on a worker;
    // returns at once otherwise.
    void waitForDecision() const;

    // Fills the deal, the moves and the leftovers.
    HandRecord record;

private:
    engine::ComputerPlayer* makePlayer(int seat) const;
    void recordMove(int seat, int round, const engine::CardVector& handBefore, int sweepsBefore);
    void recordLeftover(int seat, const std::array<std::size_t, engine::SeatCount>& pilesBefore);

    Lineup lineup;
    uint32_t handSeed;
};

} // namespace sim

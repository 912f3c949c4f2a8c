#pragma once

#include "engine/ComputerPlayer.h"
#include "engine/ExpertSearch.h"

#include <array>
#include <cstdint>
#include <functional>

namespace engine {

// The stronger computer player, an opt-in level beside PlayerIA. It knows
// only what its seat may know: its own hand, the table, every card captured
// and every sweep, and how many cards each other seat holds. At the start of
// its turn it samples deals of the unseen cards to the other seats and plays
// every card it could play out on each of them (ExpertSearch), then shows the
// best on average and plays it after the same time as PlayerIA. The work of
// a decision is a fixed budget of simulated plays, and its samples come from
// a seed and the number of cards played, so a decision depends only on the
// seed and on what the seat has seen.
class PlayerExpert : public ComputerPlayer {
public:
    // What the seat has learnt of the hand from the plays at the table.
    struct Knowledge {
        bool decreasing = false;
        std::array<CardMask, 2> captured{};
        std::array<int, 2> sweeps{};
        int lastTaker = -1;
        int dealt = 0;
        std::array<int, SeatCount> playsBySeat{};
    };

    explicit PlayerExpert(uint64_t seed = 0, const ExpertBudget& budget = {});
    ~PlayerExpert() override { settle(); }

    void assignCards(const CardVector& cards, bool ordersDecreasing) override;
    void cardPlayed(const CardVector& combination, const CardVector& table, int seat,
                    int round) override;

    // A guard on top of the budget: the search also ends after the sample
    // during which nowMs passes limitMs from the start of the decision. Off
    // unless set, because a decision cut by the clock depends on the
    // machine's speed.
    void setTimeLimit(std::function<double()> nowMs, double limitMs);

    // Takes the seat's place in a hand under way: its hand and what it has
    // learnt so far, as a hint for another seat needs.
    void takeSeat(const CardVector& cards, const Knowledge& learnt);
    // The card the expert would play on this table, with chosenCombination
    // set, without showing or playing it.
    Card advise(const CardVector& table) { return decide(table); }

    // Samples drawn for the latest decision.
    int lastSamples() const { return search.samplesDrawn(); }
    int64_t lastExactNodes() const { return search.nodesSearched(); }

protected:
    // Picks the card to play and sets chosenCombination.
    Card decide(const CardVector& table) override;
    // The position as this seat knows it, with the other hands empty; the
    // cards in no hand of it are those the search deals out.
    virtual HandState knownPosition(const CardVector& table) const;
    // How many cards each other seat holds: as many as this seat was dealt,
    // less the plays it has made.
    std::array<int, SeatCount> cardsHeld() const;
    int cardsPlayed() const;

    const Knowledge& learnt() const { return known; }

private:
    uint64_t seed;
    ExpertSearch search;
    Knowledge known;
    std::function<double()> clock;
    double timeLimit = 0.0;
};

} // namespace engine

// The expert's turn and what its seat learns from every play.
#include "engine/PlayerExpert.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace engine {

namespace {

constexpr CardMask wholeDeck = (CardMask{1} << DeckSize) - 1;

CardMask takenBy(const CardVector& combination) {
    return maskOf(CardVector(combination.begin() + 1, combination.end()));
}

} // namespace

PlayerExpert::PlayerExpert(uint64_t seed, const ExpertBudget& budget)
    : seed(seed), search(budget) {}

void PlayerExpert::assignCards(const CardVector& cards, bool ordersDecreasing) {
    Player::assignCards(cards, ordersDecreasing);
    decreasing = ordersDecreasing;
    dealt = static_cast<int>(cards.size());
}

void PlayerExpert::setTimeLimit(std::function<double()> nowMs, double limitMs) {
    clock = std::move(nowMs);
    timeLimit = limitMs;
}

void PlayerExpert::cardPlayed(const CardVector& combination, const CardVector& table, int seat,
                              int) {
    if (seat < 0 || seat >= SeatCount) {
        return;
    }
    ++playsBySeat[seat];
    if (combination.empty()) {
        return;
    }
    const int team = HandState::teamOf(seat);
    captured[team] |= maskOf(combination);
    lastTaker = seat;
    // No sweep on the last card: the next seat has none left then.
    const int nextSeat = (seat + 1) % SeatCount;
    if (table.empty() && dealt - playsBySeat[nextSeat] > 0) {
        ++sweeps[team];
    }
}

HandState PlayerExpert::knownPosition(const CardVector& table) const {
    HandState known;
    known.hands[id] = maskOf(hand);
    known.table = maskOf(table);
    known.piles = captured;
    known.sweeps = sweeps;
    known.lastTaker = lastTaker;
    known.seat = id;
    known.decreasing = decreasing;
    known.cardsLeft = static_cast<int>(hand.size());
    return known;
}

std::array<int, SeatCount> PlayerExpert::cardsHeld() const {
    std::array<int, SeatCount> held{};
    for (int seat = 0; seat < SeatCount; ++seat) {
        held[seat] = seat == id ? 0 : std::max(0, dealt - playsBySeat[seat]);
    }
    return held;
}

Card PlayerExpert::decide(const CardVector& table) {
    std::vector<HandMove> candidates;
    std::vector<CardVector> combinations;
    CombinationList found;
    for (const Card& card : hand) {
        if (findCombinations(card, table, found) == 0) {
            candidates.push_back({cardIndex(card), 0});
            combinations.emplace_back();
        }
        for (CardVector& combination : found) {
            candidates.push_back({cardIndex(card), takenBy(combination)});
            combinations.push_back(std::move(combination));
        }
    }

    std::size_t best = 0;
    if (candidates.size() > 1) {
        const HandState known = knownPosition(table);
        const CardMask unseen =
            wholeDeck & ~(known.hands[id] | known.table | captured[0] | captured[1]);
        std::function<bool()> stop;
        if (clock && timeLimit > 0.0) {
            const double start = clock();
            stop = [this, start] { return clock() - start >= timeLimit; };
        }
        // Each decision draws its own samples, from the seed and the number
        // of cards played so far.
        const uint64_t decisionSeed = seed ^ (0xD1B54A32D192ED03ull * (cardsPlayed() + 1));
        const std::vector<double> worth =
            search.evaluate(known, unseen, cardsHeld(), candidates, decisionSeed, stop);
        // The first of equal candidates wins.
        best =
            static_cast<std::size_t>(std::max_element(worth.begin(), worth.end()) - worth.begin());
    }
    chosenCombination = combinations[best];
    return cardAt(candidates[best].card);
}

int PlayerExpert::cardsPlayed() const {
    int sum = 0;
    for (int plays : playsBySeat) {
        sum += plays;
    }
    return sum;
}

} // namespace engine

// The expert's turn and what its seat learns from every play.
#include "engine/PlayerExpert.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace engine {

namespace {

// Every card index of the deck as one bit; decide clears from it every card this seat has seen
// placed, and the search deals out what remains.
constexpr CardMask wholeDeck = (CardMask{1} << DeckSize) - 1;

// The first element of a combination is the card played, so only the elements after it are the
// table cards taken.
CardMask takenBy(const CardVector& combination) {
    return maskOf(CardVector(combination.begin() + 1, combination.end()));
}

} // namespace

PlayerExpert::PlayerExpert(uint64_t seed, const ExpertBudget& budget)
    : seed(seed), search(budget) {}

// The card count recorded here is what cardsHeld and the sweep rule in cardPlayed measure each
// seat's plays against.
void PlayerExpert::assignCards(const CardVector& cards, bool ordersDecreasing) {
    Player::assignCards(cards, ordersDecreasing);
    known.decreasing = ordersDecreasing;
    known.dealt = static_cast<int>(cards.size());
}

// The hand and the knowledge are replaced as given, and Player::assignCards is not called.
void PlayerExpert::takeSeat(const CardVector& cards, const Knowledge& learnt) {
    hand = cards;
    known = learnt;
}

void PlayerExpert::setTimeLimit(std::function<double()> nowMs, double limitMs) {
    clock = std::move(nowMs);
    timeLimit = limitMs;
}

// A seat out of range changes nothing. The play is counted before the empty check, so a card put
// down (empty combination) still lowers that seat's count of cards held.
void PlayerExpert::cardPlayed(const CardVector& combination, const CardVector& table, int seat,
                              int) {
    if (seat < 0 || seat >= SeatCount) {
        return;
    }
    ++known.playsBySeat[seat];
    if (combination.empty()) {
        return;
    }
    const int team = HandState::teamOf(seat);
    known.captured[team] |= maskOf(combination);
    known.lastTaker = seat;
    // No sweep on the last card: the next seat has none left then.
    const int nextSeat = (seat + 1) % SeatCount;
    // With 10 cards dealt, a capture that empties the table after the next seat's 10th play counts
    // no sweep, because 10 - 10 is 0.
    if (table.empty() && known.dealt - known.playsBySeat[nextSeat] > 0) {
        ++known.sweeps[team];
    }
}

// The other seats' hands stay empty, and cardsLeft counts only this seat's hand.
HandState PlayerExpert::knownPosition(const CardVector& table) const {
    HandState position;
    position.hands[id] = maskOf(hand);
    position.table = maskOf(table);
    position.piles = known.captured;
    position.sweeps = known.sweeps;
    position.lastTaker = known.lastTaker;
    position.seat = id;
    position.decreasing = known.decreasing;
    position.cardsLeft = static_cast<int>(hand.size());
    return position;
}

std::array<int, SeatCount> PlayerExpert::cardsHeld() const {
    std::array<int, SeatCount> held{};
    for (int seat = 0; seat < SeatCount; ++seat) {
        // This seat's own cards are already in the position, so it is given 0. Counts that would
        // go negative are held at 0.
        held[seat] = seat == id ? 0 : std::max(0, known.dealt - known.playsBySeat[seat]);
    }
    return held;
}

Card PlayerExpert::decide(const CardVector& table) {
    // candidates and combinations grow in step, so the index chosen later picks both the card and
    // what it takes.
    std::vector<HandMove> candidates;
    std::vector<CardVector> combinations;
    CombinationList found;
    for (const Card& card : hand) {
        if (findCombinations(card, table, found) == 0) {
            // A card that captures nothing becomes a single put-down candidate that takes no
            // cards.
            candidates.push_back({cardIndex(card), 0});
            combinations.emplace_back();
        }
        for (CardVector& combination : found) {
            candidates.push_back({cardIndex(card), takenBy(combination)});
            combinations.push_back(std::move(combination));
        }
    }

    // With a single candidate there is nothing to compare, and no search is run.
    std::size_t best = 0;
    if (candidates.size() > 1) {
        const HandState position = knownPosition(table);
        // placed is every card this seat can see; its complement in wholeDeck is the unseen cards
        // the search deals to the other seats.
        CardMask placed = position.table | position.piles[0] | position.piles[1];
        for (CardMask cards : position.hands) {
            placed |= cards;
        }
        // The clock applies only when one is set and the limit is positive.
        const bool timed = clock && timeLimit > 0.0;
        const double start = timed ? clock() : 0.0;
        const std::function<bool()> stop = [this, timed, start] {
            return abandoned() || (timed && clock() - start >= timeLimit);
        };
        // Each decision draws its own samples, from the seed and the number
        // of cards played so far.
        const uint64_t decisionSeed = seed ^ (0xD1B54A32D192ED03ull * (cardsPlayed() + 1));
        // worth holds one value per candidate, in the same order as candidates.
        const std::vector<double> worth = search.evaluate(
            position, wholeDeck & ~placed, cardsHeld(), candidates, decisionSeed, stop);
        // The first of equal candidates wins.
        best =
            static_cast<std::size_t>(std::max_element(worth.begin(), worth.end()) - worth.begin());
    }
    // For a put-down this is empty. For a capture it holds the played card first, followed by the
    // cards taken.
    chosenCombination = combinations[best];
    return cardAt(candidates[best].card);
}

int PlayerExpert::cardsPlayed() const {
    // Plays of every seat are summed, including this seat's own.
    int sum = 0;
    for (int plays : known.playsBySeat) {
        sum += plays;
    }
    return sum;
}

} // namespace engine

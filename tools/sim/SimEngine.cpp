/*
 * Subclasses the rules engine so every seat gets a computer player built from the lineup and so
 * each hand leaves a HandRecord behind. dealCards copies each seat's hand into the record right
 * after the base deal. step snapshots the seat on turn before calling the base step; when that
 * seat's hand shrank, it records the move and, if no seat is on turn afterwards, the table cards
 * that went to the last taker. The players' seeds derive from the hand's seed, so the same seed
 * and lineup give the same players.
 */
#include "tools/sim/SimEngine.h"

#include "engine/PlayerExpert.h"
#include "engine/PlayerIA.h"
#include "tools/sim/CheatingExpert.h"

#include <algorithm>

namespace sim {

using namespace engine;

// The online flag plays no part here: every seat, the user's included, gets a computer player, and
// seats outside 0..SeatCount-1 are refused before any player is built.
bool SimEngine::setPlayer(int seat, bool, std::string name) {
    if (seat < 0 || seat >= SeatCount) {
        return false;
    }
    return seatPlayer(seat, makePlayer(seat), name);
}

ComputerPlayer* SimEngine::makePlayer(int seat) const {
    ComputerPlayer* player = nullptr;
    // Seats 0 and 2 take the kind at team index 0, seats 1 and 3 the one at index 1.
    const PlayerKind kind = lineup.teams[seat % 2];
    if (kind == PlayerKind::Ia) {
        player = new PlayerIA();
    } else {
        const ExpertBudget budget = expertBudget(lineup);
        // Distinct for each seat of a hand: with handSeed 7, seats 0..3 get seeds 28..31; widened
        // to 64 bits first so the product cannot wrap.
        const uint64_t seed = static_cast<uint64_t>(handSeed) * SeatCount + seat;
        player = kind == PlayerKind::Cheat ? new CheatingExpert(*this, seed, budget)
                                           : new PlayerExpert(seed, budget);
    }
    player->setDecideOnWorker(lineup.onWorkers);
    return player;
}

ExpertBudget SimEngine::expertBudget(const Lineup& lineup) {
    ExpertBudget budget;
    // Without expertPlays the ExpertBudget defaults stand; with it, exactSamples scales by the
    // same ratio as plays, computed in 64 bits and then held to 4..100000, so halving plays halves
    // exactSamples but never below 4.
    if (lineup.expertPlays) {
        // The exact search of the last rounds shrinks or grows alike.
        const int64_t exactSamples = budget.exactSamples * *lineup.expertPlays / budget.plays;
        budget.exactSamples = static_cast<int>(std::clamp<int64_t>(exactSamples, 4, 100000));
        budget.plays = *lineup.expertPlays;
    }
    // 0 when no thread count was given; what 0 means is up to the expert's search.
    budget.threads = lineup.expertThreads.value_or(0);
    return budget;
}

void SimEngine::waitForDecision() const {
    if (currentSeat == -1) {
        return;
    }
    // Only a computer player can be waited on; any other kind of seat returns at once.
    if (const auto* computer = dynamic_cast<const ComputerPlayer*>(players[currentSeat])) {
        computer->waitForDecision();
    }
}

void SimEngine::dealCards(bool decreasing) {
    BrivolaEngine::dealCards(decreasing);
    for (int seat = 0; seat < SeatCount; ++seat) {
        // Taken straight after the base deal, before any card is played, so the record holds each
        // seat's full hand.
        record.deal[seat] = players[seat]->hand;
    }
}

int SimEngine::step(float elapsed) {
    // Outside a turn or before init nothing can be played, so the base step runs alone and nothing
    // is recorded.
    if (currentSeat == -1 || !isInitialized()) {
        return BrivolaEngine::step(elapsed);
    }
    const int seat = currentSeat;
    const int round = roundCounter;
    const Player& player = *players[seat];
    // Copies, because the base step below changes the hand, sweep count and piles that the records
    // compare against.
    const CardVector handBefore = player.hand;
    const int sweepsBefore = player.zirlaCount;
    std::array<std::size_t, SeatCount> pilesBefore;
    for (int s = 0; s < SeatCount; ++s) {
        pilesBefore[s] = players[s]->takenCards.size();
    }

    const int changed = BrivolaEngine::step(elapsed);
    // A shorter hand is the sign that the seat played a card in this step; steps that only pass
    // time record nothing.
    if (player.hand.size() < handBefore.size()) {
        recordMove(seat, round, handBefore, sweepsBefore);
        // No seat on turn after a play marks the end of the hand, when the table cards have gone
        // to the last taker.
        if (currentSeat == -1) {
            recordLeftover(seat, pilesBefore);
        }
    }
    return changed;
}

void SimEngine::recordMove(int seat, int round, const CardVector& handBefore, int sweepsBefore) {
    const Player& player = *players[seat];
    Move move;
    move.seat = seat;
    move.round = round;
    // The played card is the one in the old hand that the new hand lacks.
    for (const Card& card : handBefore) {
        if (!contains(player.hand, card)) {
            move.card = card;
        }
    }
    const CardVector& combination = player.chosenCombination;
    if (!combination.empty()) {
        // Everything after the combination's first entry is recorded as the cards taken.
        move.takes.assign(combination.begin() + 1, combination.end());
    }
    move.sweep = player.zirlaCount > sweepsBefore;
    record.moves.push_back(move);
}

void SimEngine::recordLeftover(int seat, const std::array<std::size_t, SeatCount>& pilesBefore) {
    record.lastTaker = lastTaker;
    if (lastTaker < 0) {
        return;
    }
    // The last taker's pile grew by this play's capture (when it made it)
    // and then by the table cards left.
    std::size_t from = pilesBefore[lastTaker];
    // Example: the pile held 10 cards before, and the last taker itself played with a 3-entry
    // combination, so the leftover starts at index 13.
    if (lastTaker == seat) {
        from += players[seat]->chosenCombination.size();
    }
    const CardVector& pile = players[lastTaker]->takenCards;
    record.leftover.assign(pile.begin() + static_cast<std::ptrdiff_t>(from), pile.end());
}

} // namespace sim

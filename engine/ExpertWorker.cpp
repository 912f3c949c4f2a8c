// The expert's play-outs and exact searches on one deal.
#include "engine/ExpertWorker.h"

#include <algorithm>
#include <bit>

namespace engine {

namespace {

// What a card is worth to the team that takes it, in points of the hand: a
// share of the cards point, of the Diamonds point, the seven of Diamonds
// whole, and sevens, sixes and aces for the primiera.
constexpr std::array<float, DeckSize> cardWorths() {
    std::array<float, DeckSize> worth{};
    for (int index = 0; index < DeckSize; ++index) {
        const Card card = cardAt(index);
        float w = 1.0f / 21.0f;
        if (card.suit == 0) {
            w += 1.0f / 6.0f;
        }
        if (card == SevenOfDiamonds) {
            w += 1.0f;
        }
        if (card.value == 6) {
            w += 0.3f;
        } else if (card.value == 5) {
            w += 0.2f;
        } else if (card.value == 0) {
            w += 0.1f;
        }
        worth[index] = w;
    }
    return worth;
}

constexpr BestCaptures::CardWeights cardWorth = cardWorths();
// A sweep is a point; a table whose cards add up to at most 10 may be swept
// by the next seat, always an opponent.
constexpr float sweepWorth = 1.0f;
constexpr float openTableRisk = 0.6f;
// A card put down is as likely to go to either team in the end.
constexpr float putDownLoss = 0.7f;
constexpr int noLimit = 1000;

constexpr float noScore = -1.0e9f;

int difference(const HandState& state, int team) {
    const std::array<int, 2> points = state.points();
    return points[team] - points[1 - team];
}

} // namespace

ExpertWorker::ExpertWorker() : rolloutCaptures(cardWorth) {}

HandMove ExpertWorker::rolloutMove(const HandState& state) {
    const bool sweepCounts = state.cardsLeft > 1;
    const CardMask hand = state.hands[state.seat];
    rolloutCaptures.setTable(state.table, state.decreasing, hand);
    // Whatever a card takes adds up to its own face value, so the sum of
    // what it leaves follows from the table's.
    const int tableSum = rolloutCaptures.faceSum();
    HandMove best;
    float bestScore = noScore;
    for (CardMask cards = hand; cards != 0; cards &= cards - 1) {
        const int card = std::countr_zero(cards);
        const int face = card % ValueCount + 1;
        // Of the sets a card may take, the rule plays the most valuable.
        CardMask taken = 0;
        float takenWorth = 0.0f;
        if (rolloutCaptures.rankOnTable(card)) {
            taken = rolloutCaptures.sameRank(card);
            takenWorth = cardWorth[std::countr_zero(taken)];
        } else {
            taken = rolloutCaptures.bestSet(face);
            takenWorth = rolloutCaptures.bestWorth(face);
        }
        float score = 0.0f;
        if (taken == 0) {
            const float risk = tableSum + face <= 10 ? openTableRisk : 0.0f;
            score = -putDownLoss * cardWorth[card] - risk;
        } else {
            score = cardWorth[card] + takenWorth;
            if ((state.table & ~taken) != 0) {
                score -= tableSum - face <= 10 ? openTableRisk : 0.0f;
            } else if (sweepCounts) {
                score += sweepWorth;
            }
        }
        if (score > bestScore) {
            best = {card, taken};
            bestScore = score;
        }
    }
    return best;
}

int ExpertWorker::playOut(HandState state, int team) {
    while (!state.over()) {
        state.play(rolloutMove(state));
    }
    return difference(state, team);
}

std::vector<HandMove>& ExpertWorker::orderedMoves(const HandState& state) {
    if (movesByDepth.size() <= static_cast<std::size_t>(state.cardsLeft)) {
        movesByDepth.resize(state.cardsLeft + 1);
    }
    std::vector<HandMove>& moves = movesByDepth[state.cardsLeft];
    moves.clear();
    captures.setTable(state.table, state.decreasing, state.hands[state.seat]);
    const CardMask hand = state.hands[state.seat];
    for (CardMask cards = hand; cards != 0; cards &= cards - 1) {
        const int card = std::countr_zero(cards);
        for (CardMask taken : captures.of(card)) {
            moves.push_back({card, taken});
        }
    }
    for (CardMask cards = hand; cards != 0; cards &= cards - 1) {
        const int card = std::countr_zero(cards);
        if (captures.of(card).empty()) {
            moves.push_back({card, 0});
        }
    }
    return moves;
}

int ExpertWorker::solve(HandState& state, int team, int alpha, int beta) {
    ++nodes;
    if (state.over()) {
        return difference(state, team);
    }
    const std::vector<HandMove>& moves = orderedMoves(state);
    const bool ours = HandState::teamOf(state.seat) == team;
    int best = ours ? -noLimit : noLimit;
    for (const HandMove& move : moves) {
        HandState next = state;
        next.play(move);
        const int value = solve(next, team, alpha, beta);
        if (ours) {
            best = std::max(best, value);
            alpha = std::max(alpha, value);
        } else {
            best = std::min(best, value);
            beta = std::min(beta, value);
        }
        if (alpha >= beta) {
            break;
        }
    }
    return best;
}

} // namespace engine

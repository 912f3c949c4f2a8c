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
// A sweep is a point.
constexpr float sweepWorth = 1.0f;
// A card put down is as likely to go to either team in the end.
constexpr float putDownLoss = 0.7f;
constexpr int noLimit = 1000;

constexpr float noScore = -1.0e9f;

// Positions remembered by the exact search of one worker, and how many cards
// must be left for a position to be worth remembering.
constexpr std::size_t rememberedSize = std::size_t{1} << 16;
constexpr int rememberFrom = 8;
enum Bound : int8_t { Exact = 1, AtLeast = 2, AtMost = 3 };

uint64_t mix(uint64_t x) {
    x ^= x >> 31;
    x *= 0x7FB5D329728EA185ull;
    x ^= x >> 27;
    x *= 0x81DADEF4BC2DD44Dull;
    return x ^ (x >> 33);
}

int difference(const HandState& state, int team) {
    const std::array<int, 2> points = state.points();
    return points[team] - points[1 - team];
}

} // namespace

ExpertWorker::ExpertWorker() : rolloutCaptures(cardWorth) {}

namespace {

// What the next seat, always an opponent, wins when it can sweep the table
// a play leaves: a card of the rank of a lone card, or of the face value
// the cards add up to when no card of that rank lies there. The rule sees
// the next hand, as every seat of a sample does.
inline float sweepThreat(CardMask left, int leftSum, float leftWorth, unsigned nextRanks) {
    if (left == 0 || nextRanks == 0) {
        return 0.0f;
    }
    if ((left & (left - 1)) == 0) {
        const int value = valueAt[std::countr_zero(left)];
        return (nextRanks >> value) & 1u ? sweepWorth + leftWorth : 0.0f;
    }
    const int value = leftSum - 1;
    if (leftSum > ValueCount || !((nextRanks >> value) & 1u) || ((ranksOf(left) >> value) & 1u)) {
        return 0.0f;
    }
    return sweepWorth + leftWorth;
}

} // namespace

HandMove ExpertWorker::rolloutMove(const HandState& state) {
    const bool sweepCounts = state.cardsLeft > 1;
    const CardMask hand = state.hands[state.seat];
    rolloutCaptures.setTable(state.table, state.decreasing, hand);
    // Whatever a card takes adds up to its own face value, so the sum of
    // what it leaves follows from the table's.
    const int tableSum = rolloutCaptures.faceSum();
    const float tableWorth = rolloutCaptures.worthOnTable();
    // No sweep counts on the last card of the hand.
    const unsigned nextRanks =
        state.cardsLeft > 2 ? ranksOf(state.hands[(state.seat + 1) % SeatCount]) : 0u;
    HandMove best;
    float bestScore = noScore;
    for (CardMask cards = hand; cards != 0; cards &= cards - 1) {
        const int card = std::countr_zero(cards);
        const int face = valueAt[card] + 1;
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
            const CardMask left = state.table | (CardMask{1} << card);
            score = -putDownLoss * cardWorth[card] -
                    sweepThreat(left, tableSum + face, tableWorth + cardWorth[card], nextRanks);
        } else {
            const CardMask left = state.table & ~taken;
            score = cardWorth[card] + takenWorth -
                    sweepThreat(left, tableSum - face, tableWorth - takenWorth, nextRanks);
            if (left == 0 && sweepCounts) {
                score += sweepWorth;
            }
        }
        if (noiseAmount > 0.0f) {
            score += noise();
        }
        if (score > bestScore) {
            best = {card, taken};
            bestScore = score;
        }
    }
    return best;
}

float ExpertWorker::noise() {
    uint64_t z = (noiseState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits as a fraction of one.
    const float unit = static_cast<float>(z >> 40) * (1.0f / 16777216.0f);
    return noiseAmount * (2.0f * unit - 1.0f);
}

int ExpertWorker::playOut(HandState state, int team) {
    noiseState = noiseStart;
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

uint64_t ExpertWorker::keyOf(const HandState& state, int team) {
    // The hands, the table and one team's pile say where every card is; the
    // sweeps, the last taker, the seat on turn and the team searched for
    // complete what the value depends on.
    uint64_t key = mix(state.hands[0] ^ 0x9E3779B97F4A7C15ull);
    key = mix(key ^ state.hands[1]);
    key = mix(key ^ state.hands[2]);
    key = mix(key ^ state.hands[3]);
    key = mix(key ^ state.table);
    key = mix(key ^ state.piles[0]);
    const uint64_t small =
        static_cast<uint64_t>(state.sweeps[0]) | static_cast<uint64_t>(state.sweeps[1]) << 8 |
        static_cast<uint64_t>(state.lastTaker + 1) << 16 | static_cast<uint64_t>(state.seat) << 24 |
        static_cast<uint64_t>(team) << 32 | static_cast<uint64_t>(state.decreasing) << 40;
    return mix(key ^ small);
}

int ExpertWorker::solve(HandState& state, int team, int alpha, int beta) {
    ++nodes;
    if (state.over()) {
        return difference(state, team);
    }
    Remembered* slot = nullptr;
    uint64_t key = 0;
    if (state.cardsLeft >= rememberFrom) {
        if (remembered.empty()) {
            remembered.resize(rememberedSize);
        }
        key = keyOf(state, team);
        slot = &remembered[key & (rememberedSize - 1)];
        if (slot->generation == generation && slot->key == key) {
            const int value = slot->value;
            if (slot->bound == Exact || (slot->bound == AtLeast && value >= beta) ||
                (slot->bound == AtMost && value <= alpha)) {
                return value;
            }
        }
    }
    const int alphaBefore = alpha;
    const int betaBefore = beta;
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
    if (slot != nullptr) {
        slot->key = key;
        slot->generation = generation;
        slot->value = static_cast<int16_t>(best);
        slot->bound = best <= alphaBefore ? AtMost : best >= betaBefore ? AtLeast : Exact;
    }
    return best;
}

} // namespace engine

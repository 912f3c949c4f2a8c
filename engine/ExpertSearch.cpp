// The expert's search: samples of the hidden cards, each candidate played out
// or searched exactly on every sample.
#include "engine/ExpertSearch.h"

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

constexpr auto cardWorth = cardWorths();
// A sweep is a point; a table whose cards add up to at most 10 may be swept
// by the next seat, always an opponent.
constexpr float sweepWorth = 1.0f;
constexpr float openTableRisk = 0.6f;
// A card put down is as likely to go to either team in the end.
constexpr float putDownLoss = 0.7f;
constexpr int noLimit = 1000;

float worthOf(CardMask cards) {
    float sum = 0.0f;
    for (; cards != 0; cards &= cards - 1) {
        sum += cardWorth[std::countr_zero(cards)];
    }
    return sum;
}

int faceSum(CardMask cards) {
    int sum = 0;
    for (; cards != 0; cards &= cards - 1) {
        sum += std::countr_zero(cards) % ValueCount + 1;
    }
    return sum;
}

float openTable(CardMask table) {
    return table != 0 && faceSum(table) <= 10 ? openTableRisk : 0.0f;
}

uint64_t nextRandom(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int difference(const HandState& state, int team) {
    const std::array<int, 2> points = state.points();
    return points[team] - points[1 - team];
}

} // namespace

int ExpertSearch::sampleCount(int cardsLeft, std::size_t candidates) const {
    if (cardsLeft <= budget.exactCards) {
        return std::max(1, budget.exactSamples);
    }
    const int64_t perSample =
        static_cast<int64_t>(std::max<std::size_t>(candidates, 1)) * std::max(cardsLeft, 1);
    const int64_t samples = budget.plays / perSample;
    return static_cast<int>(
        std::clamp<int64_t>(samples, std::max(1, budget.minSamples), budget.maxSamples));
}

std::vector<double> ExpertSearch::evaluate(const HandState& known, CardMask unseen,
                                           const std::array<int, SeatCount>& held,
                                           const std::vector<HandMove>& candidates, uint64_t seed,
                                           const std::function<bool()>& stop) {
    std::vector<double> sums(candidates.size(), 0.0);
    const int team = HandState::teamOf(known.seat);
    int hidden = 0;
    for (int count : held) {
        hidden += count;
    }
    const int cardsLeft = known.cardsLeft + std::min(hidden, std::popcount(unseen));
    const bool exact = cardsLeft <= budget.exactCards;
    const int samples = sampleCount(cardsLeft, candidates.size());
    uint64_t random = seed;
    drawn = 0;
    nodes = 0;
    while (drawn < samples) {
        const HandState world = deal(known, unseen, held, random);
        for (std::size_t k = 0; k < candidates.size(); ++k) {
            HandState next = world;
            next.play(candidates[k]);
            sums[k] += exact ? solve(next, team, -noLimit, noLimit) : playOut(next, team);
        }
        ++drawn;
        if ((stop && stop()) || (exact && nodes >= budget.exactNodes)) {
            break;
        }
    }
    for (double& sum : sums) {
        sum /= drawn;
    }
    return sums;
}

HandState ExpertSearch::deal(const HandState& known, CardMask unseen,
                             const std::array<int, SeatCount>& held, uint64_t& random) const {
    int cards[DeckSize];
    int count = 0;
    for (; unseen != 0; unseen &= unseen - 1) {
        cards[count++] = std::countr_zero(unseen);
    }
    for (int i = count - 1; i > 0; --i) {
        const int j = static_cast<int>(nextRandom(random) % static_cast<uint64_t>(i + 1));
        std::swap(cards[i], cards[j]);
    }
    HandState world = known;
    int next = 0;
    for (int seat = 0; seat < SeatCount; ++seat) {
        if (seat == known.seat) {
            continue;
        }
        for (int k = 0; k < held[seat] && next < count; ++k) {
            world.hands[seat] |= CardMask{1} << cards[next++];
        }
    }
    world.cardsLeft = known.cardsLeft + next;
    return world;
}

HandMove ExpertSearch::rolloutMove(const HandState& state) {
    const bool sweepCounts = state.cardsLeft > 1;
    HandMove best;
    float bestScore = 0.0f;
    for (CardMask hand = state.hands[state.seat]; hand != 0; hand &= hand - 1) {
        const int card = std::countr_zero(hand);
        const CardMask played = CardMask{1} << card;
        state.capturesOf(card, captures);
        if (captures.empty()) {
            const float score = -putDownLoss * cardWorth[card] - openTable(state.table | played);
            if (best.card < 0 || score > bestScore) {
                best = {card, 0};
                bestScore = score;
            }
        }
        for (CardMask takes : captures) {
            const CardMask left = state.table & ~takes;
            float score = worthOf(takes | played) - openTable(left);
            if (left == 0 && sweepCounts) {
                score += sweepWorth;
            }
            if (best.card < 0 || score > bestScore) {
                best = {card, takes};
                bestScore = score;
            }
        }
    }
    return best;
}

int ExpertSearch::playOut(HandState state, int team) {
    while (!state.over()) {
        state.play(rolloutMove(state));
    }
    return difference(state, team);
}

int ExpertSearch::solve(HandState& state, int team, int alpha, int beta) {
    ++nodes;
    if (state.over()) {
        return difference(state, team);
    }
    if (movesByDepth.size() <= static_cast<std::size_t>(state.cardsLeft)) {
        movesByDepth.resize(state.cardsLeft + 1);
    }
    std::vector<HandMove>& moves = movesByDepth[state.cardsLeft];
    state.legalMoves(moves);
    // Captures first: they most often settle the bounds early.
    std::stable_partition(moves.begin(), moves.end(),
                          [](const HandMove& move) { return move.takes != 0; });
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

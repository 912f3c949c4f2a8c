// The computer player's decision: the best capture or the best card to put
// down, each scored with the weights.
#include "engine/PlayerIA.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// Only one copy is removed; a card that is absent leaves the vector unchanged.
void eraseFirst(CardVector& cards, const Card& card) {
    auto it = std::find(cards.begin(), cards.end(), card);
    if (it != cards.end()) {
        cards.erase(it);
    }
}

bool startsSomeCombination(const CombinationList& combinations, const Card& card) {
    return std::any_of(combinations.begin(), combinations.end(),
                       [&card](const CardVector& c) { return c.front() == card; });
}

} // namespace

// A face of 7 gives -0.0007, so of two plays that are otherwise equal, the lower card scores
// higher.
float PlayerIA::lowCardPreference(const Card& card) {
    return addRounded(0.0f, -0.0001 * card.face());
}

PlayerIA::PlayerIA() {
    realHand.reserve(HandSize);
    workHand.reserve(HandSize);
    workTable.reserve(DeckSize);
    freeCards.reserve(HandSize);
    kept.reserve(DeckSize);
}

Card PlayerIA::decide(const CardVector& table) {
    // realHand is the fixed copy that candidates are drawn from; workHand is reduced and restored
    // while each candidate is scored.
    realHand = hand;
    workHand = hand;
    deciding = true;
    const Card card = decideOnWorkHand(table);
    deciding = false;
    return card;
}

// Every capture of every card in the hand is gathered. A card is free only when it starts none of
// them.
Card PlayerIA::decideOnWorkHand(const CardVector& table) {
    allCombinations.clear();
    for (const Card& card : realHand) {
        findCombinations(card, table, cardCombinations);
        // Appended in order, moved rather than copied.
        for (CardVector& combination : cardCombinations) {
            allCombinations.push_back(std::move(combination));
        }
    }
    freeCards.clear();
    for (const Card& card : realHand) {
        if (!startsSomeCombination(allCombinations, card)) {
            freeCards.push_back(card);
        }
    }

    // With no capture available every card is free, so the hand alone decides which card is put
    // down.
    if (allCombinations.empty()) {
        chosenCombination.clear();
        return freeCards[chooseDiscard(freeCards, table).index];
    }
    Scored capture = chooseCapture(allCombinations, table);
    // When every card can capture, freeCards is empty and a capture is forced.
    if (!freeCards.empty()) {
        Scored discard = chooseDiscard(freeCards, table);
        // An equal score puts the card down.
        if (!(capture.score > discard.score)) {
            chosenCombination.clear();
            return freeCards[discard.index];
        }
    }
    chosenCombination = allCombinations[capture.index];
    return chosenCombination.front();
}

// The first candidate sets the starting best score, and a later one replaces it on a score at
// least as high. workHand was left reduced by the last call to scoreAt, so it is reset before
// returning.
template <class ScoreAt> PlayerIA::Scored PlayerIA::chooseBest(std::size_t count, ScoreAt scoreAt) {
    Scored best;
    for (std::size_t i = 0; i < count; ++i) {
        const float score = scoreAt(i);
        // Ties go to the later candidate.
        if (i == 0 || score >= best.score) {
            best = {i, score};
        }
    }
    workHand.assign(realHand.begin(), realHand.end());
    return best;
}

void PlayerIA::setHandWithout(const Card& played) {
    // The hand is looked at by countAccounted through the risks.
    workHand.assign(realHand.begin(), realHand.end());
    eraseFirst(workHand, played);
}

// The cards taken (combination[1] onward) are removed one copy each, so the table risk is scored
// on the table the capture would leave.
PlayerIA::Scored PlayerIA::chooseCapture(const CombinationList& combinations,
                                         const CardVector& table) {
    return chooseBest(combinations.size(), [&](std::size_t i) {
        const CardVector& combination = combinations[i];
        setHandWithout(combination.front());
        workTable.assign(table.begin(), table.end());
        for (std::size_t k = 1; k < combination.size(); ++k) {
            eraseFirst(workTable, combination[k]);
        }

        float score = lowCardPreference(combination.front());
        score += evaluateCapture(static_cast<int>(workTable.size()), combination);
        score += primieraBonus(combination);
        score += tableRisk(workTable);
        return score;
    });
}

// The card is appended to the table, so the risk is judged on the table it would leave to the next
// seat.
PlayerIA::Scored PlayerIA::chooseDiscard(const CardVector& candidates, const CardVector& table) {
    return chooseBest(candidates.size(), [&](std::size_t i) {
        const Card& card = candidates[i];
        setHandWithout(card);
        workTable.assign(table.begin(), table.end());
        workTable.push_back(card);

        float score = lowCardPreference(card);
        score += leavePenalty(card);
        score += discardPrimieraPenalty(card);
        score += tableRisk(workTable);
        return score;
    });
}

} // namespace engine

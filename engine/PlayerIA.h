#pragma once

#include "engine/ComputerPlayer.h"

#include <array>

namespace engine {

// The computer player. At the start of its turn it scores every capture its
// hand allows and every card it could put down, with hand-tuned weights for
// cards, Diamonds, sevens and sixes, sweeps and the danger of leaving the
// table open; it shows the chosen card and plays it after 2.5 seconds. It
// keeps a partial memory of what it has seen: recent cards all, older ones
// only when they matter for the primiera or stayed long in view. The
// memories are heuristics and may count a card twice; the play depends on
// them exactly as they are kept.
class PlayerIA : public ComputerPlayer {
public:
    PlayerIA();
    ~PlayerIA() override { settle(); }

    void cardPlayed(const CardVector& combination, const CardVector& table, int seat,
                    int round) override;
    // Keeps the notable cards of source in destination (moved to its end):
    // every seven, sixes seen a little, other cards seen long. output
    // receives the cards kept.
    virtual void keepNotable(CardVector& destination, const CardVector& source, CardVector& output);

    // The terms of a play's score, each in single precision. A capture adds
    // evaluateCapture, primieraBonus and the tableRisk of the table it
    // leaves; a card put down adds leavePenalty, discardPrimieraPenalty and
    // the tableRisk of the table with the card on it. The risks look at the
    // hand and the memories as they are when asked.
    float primieraBonus(const CardVector& combination) const;
    static float leavePenalty(const Card& card);
    static float discardPrimieraPenalty(const Card& card);
    float tableRisk(const CardVector& table) const;
    // Danger that a seven, or a six, takes from this table next.
    float sevenRisk(const CardVector& table) const;
    // Danger that one card sweeps the table's sum next.
    float sumRisk(const CardVector& table) const;

    // Cards of the value over extra, the hand and the memories, a card held
    // in several of them counted once (as far as the memories tell).
    int countAccounted(const CardVector& extra, int value) const;
    bool isAccounted(const CardVector& extra, const Card& card) const;

    // What findCombinations lists for a card of the value on the table,
    // counted without building the lists: the risks ask it often.
    struct CaptureCount {
        int combinations = 0;
        int takingSeven = 0;
    };
    static CaptureCount countCaptures(int value, const CardVector& table);

    CardVector ownNotable;
    CardVector seenNotable;
    CardVector lastOwnCapture;
    CardVector seenSinceLastTurn;
    std::array<std::array<int, ValueCount>, SuitCount> exposure{};
    int sumLeft = 0;
    CardVector nextLacks;
    CardVector nextHolds;

private:
    struct Scored {
        std::size_t index = 0;
        float score = 0.0f;
    };

    // Picks the card to play and sets chosenCombination.
    Card decide(const CardVector& table) override;
    Scored chooseCapture(const CombinationList& combinations, const CardVector& table);
    Scored chooseDiscard(const CardVector& candidates, const CardVector& table);
    // The best of count candidates scored by scoreAt, which works on a
    // reduced hand; the real hand is restored afterwards.
    template <class ScoreAt> Scored chooseBest(std::size_t count, ScoreAt scoreAt);
    void setHandWithout(const Card& played);
    // Every candidate starts from the same small preference for low cards.
    static float lowCardPreference(const Card& card);

    // One step of a score: the decimal amount (a weight times a count) is
    // worked out and added in double precision, and only the sum is rounded
    // to single precision. Only 1/21 and 1/6 enter as single-precision values.
    static float addRounded(float score, double amount) {
        return static_cast<float>(static_cast<double>(score) + amount);
    }

    static constexpr int Six = 5;
    static constexpr int Seven = 6;
    static constexpr int CardsPerValue = 4;
    static int faceSum(const CardVector& cards);

    int exposureOf(const Card& card) const;
    void rememberExposure(const CardVector& table);
    void rememberNextSeat(const CardVector& table, int seat, int round);
    void tidyNextHolds();

    // Scratch space of the decision, kept to spare allocations.
    CardVector realHand;
    CardVector workTable;
    CombinationList allCombinations;
    CombinationList cardCombinations;
    CardVector freeCards;
    CardVector kept;
};

} // namespace engine

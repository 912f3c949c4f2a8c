#pragma once

#include "engine/Card.h"

#include <array>

namespace server {

// Follows the hands of one table as the server sees them and judges every
// move before it is relayed. It learns the guests' hands from the cards the
// owner hands them, and the table from the moves it accepts; the owner's own
// hand and its computer seats' stay unknown, so their cards are only checked
// against what was played or dealt to a guest. Seats are the owner's
// numbering: the owner deals the table's first hand and the deal moves one
// seat on with each hand, so the seat after the dealer leads. A move is the
// card played, then the table cards it takes; the capture rules are the
// engine's, read without regard to the order in which a program sorts the
// table.
class Referee {
public:
    enum class Verdict {
        Accepted,
        OutOfTurn,
        NotHeld,
        NotOnTable,
        NotAllowed,
        MustCapture,
        BadDeal,
    };

    // The next hand at the table: the deal moves one seat on, nothing is
    // dealt or played yet.
    void nextHand();
    // The owner hands the guest at `seat` its ten cards.
    Verdict deal(int seat, const engine::CardVector& hand);
    // The seat on turn plays; an accepted move is applied.
    Verdict play(int seat, const engine::CardVector& move);
    // Counts an offence of the human at `seat`; how many it has made at this
    // table.
    int offend(int seat);

    // What the offender is told.
    static const char* reason(Verdict verdict);

private:
    Verdict judge(int seat, const engine::CardVector& move) const;
    bool isHeldBy(int seat, const engine::Card& card) const;
    Verdict judgeCapture(const engine::Card& card, const engine::CardVector& takes) const;
    void apply(const engine::CardVector& move);

    int dealer = 0;
    int turn = 1;
    int plays = 0;
    engine::CardVector table;
    std::array<bool, engine::DeckSize> played{};
    std::array<engine::CardVector, engine::SeatCount> dealt;
    std::array<int, engine::SeatCount> offences{};
};

} // namespace server

#pragma once

#include "engine/BrivolaEngine.h"
#include "tools/sim/HandRecord.h"

#include <array>
#include <optional>
#include <string>

namespace bot {

// Writes down an online hand as this program's table shows it, by looking at
// the engine before and after each idle step: a step that changed the table
// or passed the turn (other than at the end of a sweep's pause) applied the
// play of the seat on turn; its combination names the cards taken, a card put
// down is the one new on the table, a sweep raised the seat's count. The
// user's card may leave the hand a step before it is applied (while a
// combination is chosen), so the hand is compared with the one the turn began
// with. Seats are this program's (the user at 0); names tell who sat where.
class HandWatch {
public:
    // One card played, with what the table held after it.
    struct Played {
        sim::Move move;
        engine::CardVector combination;
        engine::CardVector tableAfter;
    };

    // Notes the state of the engine before an idle step (null: no game).
    void before(const engine::BrivolaEngine* engine);
    // The card the step played, if it played one.
    std::optional<Played> after(const engine::BrivolaEngine* engine);
    // Closes the hand once the engine has scored it: the scores, the seats'
    // names and the last taker's leftovers; the next move starts a new hand.
    void finish(const engine::BrivolaEngine& engine, int dealer);

    bool started() const { return !record.moves.empty(); }

    sim::HandRecord record;
    std::array<std::string, engine::SeatCount> names;

private:
    // The card the seat on turn put down in the step just made.
    engine::Card putDownCard(const engine::BrivolaEngine& engine,
                             const engine::Player& player) const;

    struct Seat {
        engine::CardVector hand;
        std::optional<engine::Card> shown;
        int sweeps = 0;
    };

    const engine::BrivolaEngine* watched = nullptr;
    std::array<Seat, engine::SeatCount> seats;
    engine::CardVector table;
    int currentSeat = -1;
    int round = 0;
    bool pausing = false;
    // The hand of the seat on turn as its turn began.
    int turnSeat = -1;
    engine::CardVector turnHand;
    // The table after the last card played: what the last taker gets.
    engine::CardVector lastTable;
};

} // namespace bot

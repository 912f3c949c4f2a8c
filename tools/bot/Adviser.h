#pragma once

#include "engine/ComputerPlayer.h"
#include "tools/bot/HandWatch.h"

#include <memory>
#include <optional>
#include <string>

namespace bot {

// The computer player that picks the bot's cards, kept in step with the
// table exactly as a computer seat of the engine is: it is dealt the user's
// hand, decides at the user's turn from the hand the user holds, and learns
// every play once the played card has left the user's hand, so that at the
// default level it plays the exact player's choice move for move.
class Adviser {
public:
    // An expert's searches draw from the hand's number.
    Adviser(bool expert, int handNumber, const std::string& name, const engine::CardVector& dealt,
            bool decreasing);

    // The card the computer player plays from `hand` on `table`; nothing
    // when the hand is empty. Its combination is then combination().
    std::optional<engine::Card> choose(const engine::CardVector& hand,
                                       const engine::CardVector& table);
    // A play of any seat; `handAfter` is the user's hand once the play has
    // been applied.
    void learn(const HandWatch::Played& played, const engine::CardVector& handAfter);

    const engine::CardVector& combination() const { return player->chosenCombination; }

private:
    void holdHand(const engine::CardVector& hand);

    std::unique_ptr<engine::ComputerPlayer> player;
};

} // namespace bot

#include "tools/bot/Adviser.h"

#include "engine/PlayerExpert.h"
#include "engine/PlayerIA.h"

namespace bot {

Adviser::Adviser(bool expert, int handNumber, const std::string& name,
                 const engine::CardVector& dealt, bool decreasing) {
    if (expert) {
        // Without a time guard: the bot's clock may run many times as fast
        // as real time, and the work budget alone ends the search.
        player = std::make_unique<engine::PlayerExpert>(handNumber);
    } else {
        player = std::make_unique<engine::PlayerIA>();
    }
    player->init(0, name);
    player->assignCards(dealt, decreasing);
}

std::optional<engine::Card> Adviser::choose(const engine::CardVector& hand,
                                            const engine::CardVector& table) {
    holdHand(hand);
    player->chooseCard(-1.0f, table);
    return player->shownCard;
}

// The engine takes a played card out of the seat's hand before it tells
// every seat of the play; the adviser learns it the same way.
void Adviser::learn(const HandWatch::Played& played, const engine::CardVector& handAfter) {
    holdHand(handAfter);
    player->shownCard.reset();
    player->cardPlayed(played.combination, played.tableAfter, played.move.seat, played.move.round);
}

void Adviser::holdHand(const engine::CardVector& hand) {
    player->hand = hand;
    player->cardCount = static_cast<int>(hand.size());
}

} // namespace bot

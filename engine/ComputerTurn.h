#pragma once

#include "engine/Player.h"

#include <algorithm>

namespace engine {

// How long a computer seat shows the card it decided on before playing it.
inline constexpr float computerShowTime = 2500.0f;

// The turn of a computer seat: at the turn's start (elapsed -1) it decides
// at once and shows the card in front of the seat, the card staying in the
// hand; at later calls it adds up the elapsed time and, once the showing
// time had been reached, takes the card out of the hand, announces it and
// plays it. With an empty hand there is nothing to show.
template <class Decide, class Announce>
ChooseResult computerTurn(Player& player, float& thinkTime, float elapsed, Decide&& decide,
                          Announce&& announce) {
    if (elapsed == -1.0f) {
        if (player.hand.empty()) {
            player.shownCard.reset();
            return ChooseResult::nothingYet();
        }
        player.shownCard = decide();
        thinkTime = 0.0f;
        return ChooseResult::waiting();
    }
    if (thinkTime < computerShowTime || !player.shownCard) {
        thinkTime += elapsed;
        return ChooseResult::nothingYet();
    }
    const Card card = *player.shownCard;
    auto it = std::find(player.hand.begin(), player.hand.end(), card);
    if (it != player.hand.end()) {
        player.hand.erase(it);
    }
    player.shownCard.reset();
    announce(card);
    return ChooseResult::played(card);
}

} // namespace engine

/*
 * Gives a seat its default behaviour: it keeps its id, name and sorted hand, shows its whole hand
 * only as seat 0, adds captures to its pile and ignores every play. It never chooses a card, so a
 * player that plays must override chooseCard.
 */
#include "engine/Player.h"

namespace engine {

bool Player::init(int newId, const std::string& newName) {
    id = newId;
    name = newName;
    return true;
}

int Player::getVisibleCards(CardVector& out) {
    out.clear();
    if (id == 0) {
        out = hand;
    } else if (shownCard) {
        out.push_back(*shownCard);
    }
    cardCount = static_cast<int>(hand.size());
    return cardCount;
}

void Player::assignCards(const CardVector& cards, bool ordersDecreasing) {
    hand.clear();
    cardCount = static_cast<int>(cards.size());
    insertSorted(cards, hand, ordersDecreasing);
}

ChooseResult Player::chooseCard(float, const CardVector&) {
    return ChooseResult::nothingYet();
}

void Player::takeCards(const CardVector& cards) {
    appendCards(takenCards, cards);
}

void Player::cardPlayed(const CardVector&, const CardVector&, int, int) {}

} // namespace engine

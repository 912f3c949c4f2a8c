#include "tools/bot/HandWatch.h"

namespace bot {

using namespace engine;

void HandWatch::before(const BrivolaEngine* engine) {
    watched = engine;
    if (!engine || !engine->getPlayer(0)) {
        return;
    }
    currentSeat = engine->getCurrentSeat();
    round = engine->getRoundCounter();
    table = engine->getTable();
    for (int seat = 0; seat < SeatCount; ++seat) {
        if (const Player* player = engine->getPlayer(seat)) {
            seats[seat] = {player->hand, player->shownCard, player->zirlaCount};
        }
    }
    // The user's cards as dealt: seen whole before the first card is played.
    const CardVector& hand = engine->getPlayer(0)->hand;
    if (record.moves.empty() && hand.size() == static_cast<std::size_t>(HandSize)) {
        record.deal[0] = hand;
    }
}

std::optional<HandWatch::Played> HandWatch::after(const BrivolaEngine* engine) {
    if (!engine || engine != watched || currentSeat < 0 || currentSeat >= SeatCount) {
        return std::nullopt;
    }
    const Player* player = engine->getPlayer(currentSeat);
    const Seat& was = seats[currentSeat];
    if (!player || player->hand.size() + 1 != was.hand.size()) {
        return std::nullopt;
    }
    Played played;
    sim::Move& move = played.move;
    move.seat = currentSeat;
    move.round = round;
    // A hand this program knows names the card that left it; a face-down
    // hand leaves the card the seat was showing.
    for (const Card& card : was.hand) {
        if (card.suit >= 0 && !Types::contains(player->hand, card)) {
            move.card = card;
        }
    }
    if (move.card.suit < 0 && was.shown) {
        move.card = *was.shown;
    }
    played.combination = player->chosenCombination;
    played.tableAfter = table;
    if (!played.combination.empty()) {
        move.card = played.combination.front();
        move.takes.assign(played.combination.begin() + 1, played.combination.end());
        Types::removeCards(played.tableAfter, move.takes);
    } else {
        CardVector withCard = table;
        withCard.push_back(move.card);
        played.tableAfter.clear();
        Types::insertSorted(withCard, played.tableAfter, engine->getOrdersDecreasing());
    }
    move.sweep = player->zirlaCount > was.sweeps;
    record.moves.push_back(move);
    lastTable = played.tableAfter;
    return played;
}

void HandWatch::finish(const BrivolaEngine& engine, int dealer) {
    for (int seat = 0; seat < SeatCount; ++seat) {
        const Player* player = engine.getPlayer(seat);
        names[seat] = player ? player->name : std::string();
    }
    record.dealer = dealer;
    record.decreasing = engine.getOrdersDecreasing();
    record.lastTaker = engine.getLastTaker();
    record.leftover = record.lastTaker >= 0 ? lastTable : CardVector();
    record.team1 = engine.getTeam1Score();
    record.team2 = engine.getTeam2Score();
}

} // namespace bot

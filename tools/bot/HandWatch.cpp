/*
 * Records an online hand by noting the engine in before() and comparing it in after() around each
 * idle step, then closing the record in finish() once the hand is scored. before() copies the seat
 * on turn, the round, the table and each seat's hand, shown card and sweep count. after() turns
 * the difference into a sim::Move, appends it to record and returns it with the table that
 * followed. The calls must pair on one engine pointer, because after() ignores an engine other
 * than the one before() last saw.
 */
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
    const Player* onTurn =
        currentSeat >= 0 && currentSeat < SeatCount ? engine->getPlayer(currentSeat) : nullptr;
    // A seat in a sweep's pause passes the turn without playing, so after() skips that step.
    pausing = onTurn && onTurn->sweepPause != 0;
    // The hand is kept from the step in which the turn first reached this seat, so a card that
    // left it early can still be found.
    if (onTurn && currentSeat != turnSeat) {
        turnSeat = currentSeat;
        turnHand = onTurn->hand;
    }
    // The user's cards as dealt: seen whole before the first card is played.
    const CardVector& hand = engine->getPlayer(0)->hand;
    // This happens only before any move is recorded and while the hand is full.
    if (record.moves.empty() && hand.size() == static_cast<std::size_t>(HandSize)) {
        record.deal[0] = hand;
    }
}

std::optional<HandWatch::Played> HandWatch::after(const BrivolaEngine* engine) {
    if (!engine || engine != watched || currentSeat < 0 || currentSeat >= SeatCount || pausing) {
        return std::nullopt;
    }
    const Player* player = engine->getPlayer(currentSeat);
    if (!player || (engine->getTable() == table && engine->getCurrentSeat() == currentSeat)) {
        return std::nullopt;
    }
    Played played;
    sim::Move& move = played.move;
    move.seat = currentSeat;
    move.round = round;
    played.combination = player->chosenCombination;
    played.tableAfter = table;
    // The combination's first card is the one played; the rest are taken off the table noted
    // before the step.
    if (!played.combination.empty()) {
        move.card = played.combination.front();
        move.takes.assign(played.combination.begin() + 1, played.combination.end());
        Types::removeCards(played.tableAfter, move.takes);
    } else {
        move.card = putDownCard(*engine, *player);
        CardVector withCard = table;
        withCard.push_back(move.card);
        played.tableAfter.clear();
        // When nothing is taken, the card joins the table, sorted in the engine's order.
        Types::insertSorted(withCard, played.tableAfter, engine->getOrdersDecreasing());
    }
    // A sweep shows as a sweep count above the one noted in before().
    move.sweep = player->zirlaCount > seats[currentSeat].sweeps;
    record.moves.push_back(move);
    lastTable = played.tableAfter;
    turnSeat = -1;
    return played;
}

Card HandWatch::putDownCard(const BrivolaEngine& engine, const Player& player) const {
    for (const Card& card : engine.getTable()) {
        if (!Types::contains(table, card)) {
            return card;
        }
    }
    // The hand's last card, with the table already given to the last taker:
    // the card that left a hand this program knows, or the one the seat
    // showed.
    for (const Card& card : turnHand) {
        if (card.suit >= 0 && !Types::contains(player.hand, card)) {
            return card;
        }
    }
    const std::optional<Card>& shown = seats[currentSeat].shown;
    return shown ? *shown : Card();
}

void HandWatch::finish(const BrivolaEngine& engine, int dealer) {
    for (int seat = 0; seat < SeatCount; ++seat) {
        const Player* player = engine.getPlayer(seat);
        names[seat] = player ? player->name : std::string();
    }
    record.dealer = dealer;
    record.decreasing = engine.getOrdersDecreasing();
    record.lastTaker = engine.getLastTaker();
    // A negative last taker means nobody took last, which leaves no leftovers.
    record.leftover = record.lastTaker >= 0 ? lastTable : CardVector();
    record.team1 = engine.getTeam1Score();
    record.team2 = engine.getTeam2Score();
    turnSeat = -1;
}

} // namespace bot

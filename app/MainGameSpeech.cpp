#include "app/MainGame.h"

#include "support/LangKeys.h"

#include <algorithm>

using engine::Card;
using engine::CardVector;

namespace {

// The first card of `from` that `to` does not hold, or the empty card.
Card firstMissing(const CardVector& from, const CardVector& to) {
    for (const Card& card : from) {
        if (std::find(to.begin(), to.end(), card) == to.end()) {
            return card;
        }
    }
    return Card();
}

// The table cards left after a play: those before it, less the cards it
// took, and the card itself when it was put down.
CardVector leftOnTable(const CardVector& before, const TablePlay& play) {
    CardVector left;
    for (const Card& card : before) {
        if (std::find(play.taken.begin(), play.taken.end(), card) == play.taken.end()) {
            left.push_back(card);
        }
    }
    if (play.taken.empty() && play.card.isValid()) {
        left.push_back(play.card);
    }
    return left;
}

} // namespace

TableDescription MainGame::description() {
    return TableDescription(config.getLangFile(), config.getConfig().getInt("CardsType"));
}

TableSpeech MainGame::tableSpeech() {
    TableDescription::Moment moment;
    moment.lastPlay = lastPlay ? &*lastPlay : nullptr;
    moment.showResult = showResult != 0;
    moment.team1Total = team1Total;
    moment.team2Total = team2Total;
    moment.hintsUsed = hintsUsed;
    moment.focused = focusedCard();
    TableSpeech speech = description().describe(engine.get(), moment);
    if (inLobby()) {
        speech.description = lobbySpeech();
    }
    return speech;
}

void MainGame::announce(const std::string& text) {
    if (grafics && !text.empty()) {
        grafics->announce(text);
    }
}

MainGame::PlayWatch MainGame::watchPlay() const {
    PlayWatch watch;
    const engine::Player* player = engine ? engine->getPlayer(engine->getCurrentSeat()) : nullptr;
    if (player == nullptr) {
        return watch;
    }
    watch.seat = engine->getCurrentSeat();
    watch.hand = player->hand;
    watch.table = engine->getTable();
    watch.sweeps = player->zirlaCount;
    return watch;
}

void MainGame::notePlay(const PlayWatch& before) {
    const engine::Player* player = engine ? engine->getPlayer(before.seat) : nullptr;
    if (player == nullptr) {
        return;
    }
    // A play takes a card out of the hand (where the hand is known here) and
    // always changes the table, but for the last card of a hand put down on
    // an empty table, which goes at once to the last seat that captured.
    const bool handShrank = player->hand.size() < before.hand.size();
    if (!handShrank && engine->getTable() == before.table) {
        return;
    }
    TablePlay play;
    play.seat = before.seat;
    const CardVector& combination = player->chosenCombination;
    if (!combination.empty()) {
        play.card = combination.front();
        play.taken.assign(combination.begin() + 1, combination.end());
    } else {
        play.card = handShrank ? firstMissing(before.hand, player->hand)
                               : firstMissing(engine->getTable(), before.table);
    }
    play.sweep = player->zirlaCount > before.sweeps;
    play.tableBefore = before.table;
    lastPlay = play;
    plays.add(play);
    const TableDescription words = description();
    announce(words.play(*engine, play));
    // The last play of a hand: what stayed on the table went at once to the
    // last seat that captured.
    const CardVector left = leftOnTable(before.table, play);
    if (engine->getCurrentSeat() == -1 && !left.empty() && engine->getLastTaker() != -1) {
        announce(words.leftovers(*engine, engine->getLastTaker(), left));
    }
}

std::string MainGame::readOut(TableKey::Kind kind) {
    if (!engine) {
        return kind == TableKey::ReadTable ? tableSpeech().name : std::string();
    }
    const TableDescription words = description();
    switch (kind) {
    case TableKey::ReadTable:
        return tableSpeech().description;
    case TableKey::ReadScore:
        return showResult != 0 ? words.score(*engine, team1Total, team2Total, hintsUsed)
                               : words.scoreSoFar(*engine, team1Total, team2Total);
    case TableKey::LastPlay:
        return words.lastPlays(*engine, plays.last(engine::SeatCount));
    case TableKey::ReadTurn:
        return showResult != 0 || engine->getCurrentSeat() == -1 ? translate(langkey::handIsOver)
                                                                 : words.turn(*engine);
    default:
        return {};
    }
}

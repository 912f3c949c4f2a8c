#pragma once

#include "engine/BrivolaEngine.h"
#include "engine/PlayHistory.h"
#include "platform/TableSpeech.h"
#include "support/FileConfig.h"

#include <string>

using TablePlay = engine::TablePlay;

// The table told in words, for a screen reader: card names in the suits of
// the deck style on show, the whole state of a hand (whose turn, the user's
// cards, the table, every seat's name and card count, the last play, the
// score table while it is shown) and a sentence for each play. Every text
// comes from the language table.
class TableDescription {
public:
    // What the controller knows beyond the engine.
    struct Moment {
        const TablePlay* lastPlay = nullptr;
        bool showResult = false;
        int team1Total = 0;
        int team2Total = 0;
        int hintsUsed = 0;
        int focused = -1;
    };

    TableDescription(const FileConfig& lang, int cardsType) : lang(lang), cardsType(cardsType) {}

    // "Seven of Cups"; empty for a card outside the deck.
    std::string card(const engine::Card& card) const;
    // The cards' names separated by commas.
    std::string cards(const engine::CardVector& cards) const;
    // "ann plays Seven of Cups and takes Three of Coins, Four of Cups. Sweep!"
    std::string play(const engine::BrivolaEngine& engine, const TablePlay& play) const;
    // "Hint: Seven of Diamonds, takes Three of Cups and Four of Coins", or
    // "Hint: Two of Cups" for a card put down.
    std::string hint(const engine::Card& card, const engine::CardVector& taken) const;
    // "Your turn." or "Turn of vs1."; empty when no seat is on turn.
    std::string turn(const engine::BrivolaEngine& engine) const;
    // Both teams' points of the hand item by item, with the hand's and the
    // game's totals (the running totals are those before this hand); as on
    // the score table, the user's team ends with the hints used, if any.
    std::string score(const engine::BrivolaEngine& engine, int team1Total, int team2Total,
                      int hintsUsed) const;
    // Each team's points of the hand and of the game in one sentence each:
    // "Team ann, vs2: 6 points this hand, 14 in all. Hints used: 2." (the
    // running totals are those before this hand; the hints only when used).
    std::string shortScore(const engine::BrivolaEngine& engine, int team1Total, int team2Total,
                           int hintsUsed) const;
    // What each team has taken so far in the hand on show (cards, cards of
    // the first suit, sweeps) and the points of the earlier hands.
    std::string scoreSoFar(const engine::BrivolaEngine& engine, int team1Total,
                           int team2Total) const;
    // "Last plays: " and the plays one after another, or that none was made.
    std::string lastPlays(const engine::BrivolaEngine& engine,
                          const std::vector<TablePlay>& plays) const;
    // "vs1 takes the last cards: Two of Cups." for the cards left on the
    // table at the end of a hand.
    std::string leftovers(const engine::BrivolaEngine& engine, int seat,
                          const engine::CardVector& cards) const;
    // "Seven of Cups, card 3 of 8".
    std::string handCard(const engine::CardVector& hand, int index) const;
    // The whole table; without an engine only the table's name.
    TableSpeech describe(const engine::BrivolaEngine* engine, const Moment& moment) const;

    // The language text of key with %1, %2, %3 replaced by the arguments.
    std::string fill(const char* key, const std::string& first = {}, const std::string& second = {},
                     const std::string& third = {}) const;
    // "1 card" or "3 cards": the text of `one` for one, of `many` filled with the count else.
    std::string counted(int count, const char* one, const char* many) const;

private:
    // The name of a suit in the deck style on show.
    std::string suitName(int suit) const;
    // "ann, vs2" for the team of seat first.
    std::string teamNames(const engine::BrivolaEngine& engine, int first) const;
    std::string seatName(const engine::BrivolaEngine& engine, int seat) const;
    std::string teamScore(const engine::BrivolaEngine& engine, int first,
                          const engine::ScoreRecord& score, int runningTotal) const;
    // " Hints used: 2."; nothing without hints.
    std::string hintsSentence(int hintsUsed) const;

    const FileConfig& lang;
    int cardsType;
};

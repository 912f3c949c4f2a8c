/*
 * Turns the engine's state into the sentences a screen reader speaks, with every word looked up in
 * the language table through fill, which places up to three arguments into a keyed template. card
 * and suitName choose French or Italian names from the deck style. cards, play, hint and the score
 * builders combine those names, and describe gathers them into one TableSpeech. Texts of several
 * lines are joined by addLine, which drops empty pieces. A team is a pair of seats, 0 with 2 and 1
 * with 3, and seat 0 is the user.
 */
#include "app/TableDescription.h"

#include "support/LangKeys.h"
#include "support/TextFill.h"

#include <algorithm>
#include <array>

using engine::Card;
using engine::CardVector;

namespace {

// The deck styles drawn with French suits: "Frenches" and "Lombarde".
bool frenchSuits(int cardsType) {
    // Every other style number gets the Italian suit and figure names.
    return cardsType == 0 || cardsType == 3;
}

// Card values 0 to 6 index this table directly; values from 7 up index a figure table at value
// minus 7, so value 9 is the King in both styles and value 8 is the Queen or the Knight.
constexpr std::array<const char*, 7> pipRanks = {
    langkey::rankAce,  langkey::rankTwo, langkey::rankThree, langkey::rankFour,
    langkey::rankFive, langkey::rankSix, langkey::rankSeven};
constexpr std::array<const char*, 3> frenchFigures = {langkey::rankJack, langkey::rankQueen,
                                                      langkey::rankKing};
constexpr std::array<const char*, 3> italianFigures = {langkey::rankJack, langkey::rankKnight,
                                                       langkey::rankKing};
// Indexed by the card's suit, so suit 0, the first suit, is Diamonds or Coins.
constexpr std::array<const char*, 4> frenchSuitNames = {langkey::suitDiamonds, langkey::suitHearts,
                                                        langkey::suitClubs, langkey::suitSpades};
constexpr std::array<const char*, 4> italianSuitNames = {langkey::suitCoins, langkey::suitCups,
                                                         langkey::suitSwords, langkey::suitBatons};

// Empty pieces are skipped, so an empty turn sentence leaves no blank line, and a newline goes
// only between two lines, never before the first.
void addLine(std::string& text, const std::string& line) {
    if (line.empty()) {
        return;
    }
    if (!text.empty()) {
        text += '\n';
    }
    text += line;
}

} // namespace

// Arguments left at their empty defaults are still passed, so a template needs only the
// placeholders it uses.
std::string TableDescription::fill(const char* key, const std::string& first,
                                   const std::string& second, const std::string& third) const {
    return fillText(lang.get(key), first, second, third);
}

std::string TableDescription::suitName(int suit) const {
    const auto& names = frenchSuits(cardsType) ? frenchSuitNames : italianSuitNames;
    // A suit outside 0 to SuitCount-1 gives an empty name instead of reading past the table.
    return suit >= 0 && suit < engine::SuitCount ? lang.get(names[static_cast<std::size_t>(suit)])
                                                 : std::string();
}

std::string TableDescription::card(const Card& card) const {
    if (!card.isValid()) {
        return {};
    }
    const bool french = frenchSuits(cardsType);
    const auto value = static_cast<std::size_t>(card.value);
    // Value 8 in a French style gives frenchFigures[1], the Queen; in an Italian style it gives
    // the Knight.
    const char* rank = value < pipRanks.size()
                           ? pipRanks[value]
                           : (french ? frenchFigures : italianFigures)[value - pipRanks.size()];
    return fill(langkey::cardName, lang.get(rank), suitName(card.suit));
}

std::string TableDescription::cards(const CardVector& cards) const {
    std::string text;
    for (const Card& each : cards) {
        // The comma goes only between names, so one card gives just its name and an empty vector
        // an empty string.
        text += (text.empty() ? "" : ", ") + card(each);
    }
    return text;
}

std::string TableDescription::seatName(const engine::BrivolaEngine& engine, int seat) const {
    return engine.shownName(seat);
}

std::string TableDescription::play(const engine::BrivolaEngine& engine,
                                   const TablePlay& play) const {
    const std::string who = seatName(engine, play.seat);
    // A play that took nothing uses the two-argument template; a capture adds the comma-separated
    // list of what it took.
    std::string text = play.taken.empty()
                           ? fill(langkey::playsCard, who, card(play.card))
                           : fill(langkey::playsAndTakes, who, card(play.card), cards(play.taken));
    if (play.sweep) {
        // The sweep word is appended after the filled sentence rather than being part of either
        // template.
        text += " " + lang.get(langkey::sweepMade);
    }
    return text;
}

std::string TableDescription::hint(const Card& played, const CardVector& taken) const {
    if (taken.empty()) {
        return fill(langkey::hintCard, card(played));
    }
    // One taken card is named alone; with three taken A, B and C, lastTwoCards gets "A, B" and
    // "C", so the last name is joined differently from the rest.
    const std::string list =
        taken.size() == 1
            ? card(taken.front())
            : fill(langkey::lastTwoCards, cards(CardVector(taken.begin(), taken.end() - 1)),
                   card(taken.back()));
    return fill(langkey::hintCardTakes, card(played), list);
}

std::string TableDescription::turn(const engine::BrivolaEngine& engine) const {
    const int seat = engine.getCurrentSeat();
    // No player at the seat on turn gives an empty sentence, which addLine then skips in describe.
    if (engine.getPlayer(seat) == nullptr) {
        return {};
    }
    // Seat 0 is the user and is addressed directly; every other seat is named.
    return seat == 0 ? lang.get(langkey::yourTurn) : fill(langkey::turnOf, seatName(engine, seat));
}

std::string TableDescription::teamScore(const engine::BrivolaEngine& engine, int first,
                                        const engine::ScoreRecord& score, int runningTotal) const {
    const auto item = [&](const char* label, int count, int points) {
        return " " + fill(langkey::scoreItem, lang.get(label), std::to_string(count),
                          std::to_string(points));
    };
    // suitItem takes an already built label, since the suit and the seven are named by the deck
    // style and not by a language key.
    const auto suitItem = [&](const std::string& label, int count, int points) {
        return " " + fill(langkey::scoreItem, label, std::to_string(count), std::to_string(points));
    };
    // The seven counts as one card worth one point or as nothing, so its count and its points are
    // the same number.
    const int seven = score.sevenOfDiamonds ? 1 : 0;
    // The first suit and its seven are named as the deck on show names them.
    return lang.get(langkey::team) + teamNames(engine, first) + "." +
           item(langkey::cards, score.cards, score.cardsPoint) +
           suitItem(suitName(0), score.diamonds, score.diamondsPoint) +
           item(langkey::primero, score.primieraTotal, score.primieraPoint) +
           suitItem(card(engine::SevenOfDiamonds), seven, seven) +
           item(langkey::sweeps, score.sweeps, score.sweeps) + " " +
           lang.get(langkey::totalOfCurrentGame) + std::to_string(score.total) + ". " +
           lang.get(langkey::total) + std::to_string(score.total + runningTotal) + "." +
           (score.gameWon ? " " + lang.get(langkey::gameWon) + "." : std::string());
}

std::string TableDescription::hintsSentence(int hintsUsed) const {
    // Nothing, not even the leading space, when no hint was used.
    return hintsUsed > 0 ? " " + lang.get(langkey::hintsUsed) + std::to_string(hintsUsed) + "."
                         : std::string();
}

std::string TableDescription::score(const engine::BrivolaEngine& engine, int team1Total,
                                    int team2Total, int hintsUsed) const {
    // The heading comes first, then one line per team; only the user's team, the first, carries
    // the hints sentence.
    std::string text = lang.get(langkey::handScore);
    addLine(text,
            teamScore(engine, 0, engine.getTeam1Score(), team1Total) + hintsSentence(hintsUsed));
    addLine(text, teamScore(engine, 1, engine.getTeam2Score(), team2Total));
    return text;
}

std::string TableDescription::teamNames(const engine::BrivolaEngine& engine, int first) const {
    // Partners sit two seats apart, so first 0 names seats 0 and 2, and first 1 names seats 1 and
    // 3.
    return seatName(engine, first) + ", " + seatName(engine, first + 2);
}

std::string TableDescription::counted(int count, const char* one, const char* many) const {
    // Only exactly one takes the singular text; zero and negative counts use the plural template,
    // as in "0 cards".
    return count == 1 ? lang.get(one) : fill(many, std::to_string(count));
}

std::string TableDescription::shortScore(const engine::BrivolaEngine& engine, int team1Total,
                                         int team2Total, int hintsUsed) const {
    // The team that won the game says so, as in the whole score.
    const auto team = [&](int first, const engine::ScoreRecord& score, int before) {
        return fill(langkey::teamPoints, teamNames(engine, first),
                    counted(score.total, langkey::onePoint, langkey::manyPoints),
                    std::to_string(score.total + before)) +
               (score.gameWon ? " " + lang.get(langkey::gameWon) + "." : std::string());
    };
    // The hints sentence follows the user's team, and the two teams are joined by a space on one
    // line.
    return team(0, engine.getTeam1Score(), team1Total) + hintsSentence(hintsUsed) + " " +
           team(1, engine.getTeam2Score(), team2Total);
}

std::string TableDescription::scoreSoFar(const engine::BrivolaEngine& engine, int team1Total,
                                         int team2Total) const {
    std::string text;
    for (int first = 0; first < 2; ++first) {
        std::size_t cards = 0;
        int firstSuit = 0;
        int sweeps = 0;
        // Both partners' piles are summed; an empty seat adds nothing instead of stopping the
        // count.
        for (const int seat : {first, first + 2}) {
            const engine::Player* player = engine.getPlayer(seat);
            if (player == nullptr) {
                continue;
            }
            cards += player->takenCards.size();
            // Counts only cards of suit 0, the suit that suitName(0) names in the sentence.
            firstSuit +=
                static_cast<int>(std::count_if(player->takenCards.begin(), player->takenCards.end(),
                                               [](const Card& taken) { return taken.suit == 0; }));
            sweeps += player->zirlaCount;
        }
        addLine(text, fill(langkey::teamTakenSoFar, teamNames(engine, first),
                           counted(static_cast<int>(cards), langkey::oneCardTaken,
                                   langkey::manyCardsTaken),
                           counted(sweeps, langkey::oneSweep, langkey::manySweeps)) +
                          " " + fill(langkey::suitTaken, suitName(0), std::to_string(firstSuit)));
    }
    // The totals of the earlier hands follow as a last line, without the points of the hand on
    // show.
    addLine(text,
            fill(langkey::earlierHands, std::to_string(team1Total), std::to_string(team2Total)));
    return text;
}

std::string TableDescription::lastPlays(const engine::BrivolaEngine& engine,
                                        const std::vector<TablePlay>& plays) const {
    // With no plays, the fixed sentence is returned without the lastPlays template.
    if (plays.empty()) {
        return lang.get(langkey::noPlayYet);
    }
    std::string told;
    for (const TablePlay& each : plays) {
        told += (told.empty() ? "" : " ") + play(engine, each);
    }
    return fill(langkey::lastPlays, told);
}

std::string TableDescription::leftovers(const engine::BrivolaEngine& engine, int seat,
                                        const CardVector& cards) const {
    // this-> is needed because the parameter named cards hides the member function.
    return fill(langkey::takesLastCards, seatName(engine, seat), this->cards(cards));
}

std::string TableDescription::handCard(const CardVector& hand, int index) const {
    // Out of range, including a negative index, gives an empty string.
    if (index < 0 || index >= static_cast<int>(hand.size())) {
        return {};
    }
    // The index is shown counting from 1, so index 2 of an 8-card hand reads "card 3 of 8".
    return fill(langkey::cardOfHand, card(hand[static_cast<std::size_t>(index)]),
                std::to_string(index + 1), std::to_string(hand.size()));
}

TableSpeech TableDescription::describe(const engine::BrivolaEngine* engine,
                                       const Moment& moment) const {
    TableSpeech speech;
    // The name is set before any check, so even without an engine or a user seat the speech still
    // names the table.
    speech.name = lang.get(langkey::cardTable);
    const engine::Player* user = engine != nullptr ? engine->getPlayer(0) : nullptr;
    if (user == nullptr) {
        return speech;
    }
    for (const Card& each : user->hand) {
        speech.hand.push_back(card(each));
        // Each card gets the number suit times ValueCount plus value, which stays apart from every
        // other card while values stay below ValueCount.
        speech.handKeys.push_back(each.suit * engine::ValueCount + each.value);
    }
    // A focus at or past the end of the hand becomes -1, so a hand that has shrunk is never
    // indexed out of range.
    speech.focused = moment.focused < static_cast<int>(speech.hand.size()) ? moment.focused : -1;

    std::string& text = speech.description;
    // While the score is on show, the turn sentence is left out.
    if (!moment.showResult) {
        addLine(text, turn(*engine));
    }
    addLine(text, user->hand.empty() ? lang.get(langkey::noCardsInHand)
                                     : fill(langkey::yourCards, cards(user->hand)));
    const CardVector& table = engine->getTable();
    addLine(text, table.empty() ? lang.get(langkey::tableIsEmpty)
                                : fill(langkey::onTheTable, cards(table)));
    // Seats with no player are skipped; the card count comes from the player and not from the
    // cards shown.
    for (int seat = 0; seat < engine::SeatCount; ++seat) {
        if (const engine::Player* player = engine->getPlayer(seat)) {
            addLine(text, fill(langkey::seatHoldsCards, seatName(*engine, seat),
                               counted(player->cardCount, langkey::oneCard, langkey::manyCards)));
        }
    }
    if (moment.lastPlay != nullptr) {
        addLine(text, fill(langkey::lastPlay, play(*engine, *moment.lastPlay)));
    }
    if (moment.showResult) {
        addLine(text, score(*engine, moment.team1Total, moment.team2Total, moment.hintsUsed));
    }
    return speech;
}

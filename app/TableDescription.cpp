#include "app/TableDescription.h"

#include "support/LangKeys.h"

#include <algorithm>
#include <array>

using engine::Card;
using engine::CardVector;

namespace {

// The deck styles drawn with French suits: "Frenches" and "Lombarde".
bool frenchSuits(int cardsType) {
    return cardsType == 0 || cardsType == 3;
}

constexpr std::array<const char*, 7> pipRanks = {
    langkey::rankAce,  langkey::rankTwo, langkey::rankThree, langkey::rankFour,
    langkey::rankFive, langkey::rankSix, langkey::rankSeven};
constexpr std::array<const char*, 3> frenchFigures = {langkey::rankJack, langkey::rankQueen,
                                                      langkey::rankKing};
constexpr std::array<const char*, 3> italianFigures = {langkey::rankJack, langkey::rankKnight,
                                                       langkey::rankKing};
constexpr std::array<const char*, 4> frenchSuitNames = {langkey::suitDiamonds, langkey::suitHearts,
                                                        langkey::suitClubs, langkey::suitSpades};
constexpr std::array<const char*, 4> italianSuitNames = {langkey::suitCoins, langkey::suitCups,
                                                         langkey::suitSwords, langkey::suitBatons};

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

std::string TableDescription::fill(const char* key, const std::string& first,
                                   const std::string& second, const std::string& third) const {
    const std::string& pattern = lang.get(key);
    const std::array<const std::string*, 3> arguments = {&first, &second, &third};
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        if (pattern[i] == '%' && next >= '1' && next <= '3') {
            text += *arguments[static_cast<std::size_t>(next - '1')];
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

std::string TableDescription::card(const Card& card) const {
    if (!card.isValid()) {
        return {};
    }
    const bool french = frenchSuits(cardsType);
    const auto value = static_cast<std::size_t>(card.value);
    const char* rank = value < pipRanks.size()
                           ? pipRanks[value]
                           : (french ? frenchFigures : italianFigures)[value - pipRanks.size()];
    const char* suit =
        (french ? frenchSuitNames : italianSuitNames)[static_cast<std::size_t>(card.suit)];
    return fill(langkey::cardName, lang.get(rank), lang.get(suit));
}

std::string TableDescription::cards(const CardVector& cards) const {
    std::string text;
    for (const Card& each : cards) {
        text += (text.empty() ? "" : ", ") + card(each);
    }
    return text;
}

std::string TableDescription::seatName(const engine::BrivolaEngine& engine, int seat) const {
    const engine::Player* player = engine.getPlayer(seat);
    return player != nullptr ? player->name : std::string();
}

std::string TableDescription::play(const engine::BrivolaEngine& engine,
                                   const TablePlay& play) const {
    const std::string who = seatName(engine, play.seat);
    std::string text = play.taken.empty()
                           ? fill(langkey::playsCard, who, card(play.card))
                           : fill(langkey::playsAndTakes, who, card(play.card), cards(play.taken));
    if (play.sweep) {
        text += " " + lang.get(langkey::sweepMade);
    }
    return text;
}

std::string TableDescription::hint(const Card& played, const CardVector& taken) const {
    if (taken.empty()) {
        return fill(langkey::hintCard, card(played));
    }
    const std::string list =
        taken.size() == 1
            ? card(taken.front())
            : fill(langkey::lastTwoCards, cards(CardVector(taken.begin(), taken.end() - 1)),
                   card(taken.back()));
    return fill(langkey::hintCardTakes, card(played), list);
}

std::string TableDescription::turn(const engine::BrivolaEngine& engine) const {
    const int seat = engine.getCurrentSeat();
    if (engine.getPlayer(seat) == nullptr) {
        return {};
    }
    return seat == 0 ? lang.get(langkey::yourTurn) : fill(langkey::turnOf, seatName(engine, seat));
}

std::string TableDescription::teamScore(const engine::BrivolaEngine& engine, int first,
                                        const engine::ScoreRecord& score, int runningTotal) const {
    const auto item = [&](const char* label, int count, int points) {
        return " " + fill(langkey::scoreItem, lang.get(label), std::to_string(count),
                          std::to_string(points));
    };
    const int seven = score.sevenOfDiamonds ? 1 : 0;
    return lang.get(langkey::team) + seatName(engine, first) + ", " + seatName(engine, first + 2) +
           "." + item(langkey::cards, score.cards, score.cardsPoint) +
           item(langkey::diamonds, score.diamonds, score.diamondsPoint) +
           item(langkey::primero, score.primieraTotal, score.primieraPoint) +
           item(langkey::sevenOfDiamonds, seven, seven) +
           item(langkey::sweeps, score.sweeps, score.sweeps) + " " +
           lang.get(langkey::totalOfCurrentGame) + std::to_string(score.total) + ". " +
           lang.get(langkey::total) + std::to_string(score.total + runningTotal) + ".";
}

std::string TableDescription::score(const engine::BrivolaEngine& engine, int team1Total,
                                    int team2Total) const {
    std::string text = lang.get(langkey::handScore);
    addLine(text, teamScore(engine, 0, engine.getTeam1Score(), team1Total));
    addLine(text, teamScore(engine, 1, engine.getTeam2Score(), team2Total));
    return text;
}

std::string TableDescription::handCard(const CardVector& hand, int index) const {
    if (index < 0 || index >= static_cast<int>(hand.size())) {
        return {};
    }
    return fill(langkey::cardOfHand, card(hand[static_cast<std::size_t>(index)]),
                std::to_string(index + 1), std::to_string(hand.size()));
}

TableSpeech TableDescription::describe(const engine::BrivolaEngine* engine,
                                       const Moment& moment) const {
    TableSpeech speech;
    speech.name = lang.get(langkey::cardTable);
    const engine::Player* user = engine != nullptr ? engine->getPlayer(0) : nullptr;
    if (user == nullptr) {
        return speech;
    }
    for (const Card& each : user->hand) {
        speech.hand.push_back(card(each));
    }
    speech.focused = moment.focused < static_cast<int>(speech.hand.size()) ? moment.focused : -1;

    std::string& text = speech.description;
    if (!moment.showResult) {
        addLine(text, turn(*engine));
    }
    addLine(text, user->hand.empty() ? lang.get(langkey::noCardsInHand)
                                     : fill(langkey::yourCards, cards(user->hand)));
    const CardVector& table = engine->getTable();
    addLine(text, table.empty() ? lang.get(langkey::tableIsEmpty)
                                : fill(langkey::onTheTable, cards(table)));
    for (int seat = 0; seat < engine::SeatCount; ++seat) {
        if (const engine::Player* player = engine->getPlayer(seat)) {
            addLine(text,
                    fill(langkey::seatHoldsCards, player->name, std::to_string(player->cardCount)));
        }
    }
    if (moment.lastPlay != nullptr) {
        addLine(text, fill(langkey::lastPlay, play(*engine, *moment.lastPlay)));
    }
    if (moment.showResult) {
        addLine(text, score(*engine, moment.team1Total, moment.team2Total));
    }
    return speech;
}

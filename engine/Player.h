#pragma once

#include "engine/Types.h"

#include <optional>
#include <string>

namespace engine {

// What a seat answers when the engine asks it for a card: nothing yet, a card
// decided but still being shown (the computer player's thinking time), or the
// card played. A played card is already out of the hand, and the player's
// chosenCombination says what it takes.
struct ChooseResult {
    enum class Kind { NothingYet, Waiting, Played };

    Kind kind = Kind::NothingYet;
    Card card;

    static ChooseResult nothingYet() { return {}; }
    static ChooseResult waiting() { return {Kind::Waiting, Card()}; }
    static ChooseResult played(const Card& card) { return {Kind::Played, card}; }

    bool isPlayed() const { return kind == Kind::Played; }
    bool operator==(const ChooseResult&) const = default;
};

// The data of "SELECT_COMBINATION" and "SELECTED_COMBINATION", handed over
// within the process: every combination the played card allows, the card
// (already out of the hand) and the index asked (0) or chosen. The list is
// owned by the choice until the user's player frees it.
struct CombinationChoice {
    CombinationList* combinations = nullptr;
    Card card;
    int index = 0;
};

// A seat of the table: what the engine may ask of it (take a dealt hand,
// choose a card at its turn, take its captures, hear of every play) and what
// the display shows of it. The local user's player, the computer player and
// the proxy of a remote person derive from it.
class Player : public Types {
public:
    Player() = default;
    ~Player() override = default;

    virtual bool init(int id, const std::string& name);
    // Clears out; seat 0 gets its whole hand, the others the card they show,
    // if any. Refreshes cardCount and returns it.
    virtual int getVisibleCards(CardVector& out);
    // Stores the dealt cards sorted in the given order.
    virtual void assignCards(const CardVector& cards, bool ordersDecreasing);
    // Called with elapsed -1 when the turn begins (result ignored), then once
    // per engine step with the milliseconds since the previous step.
    virtual ChooseResult chooseCard(float elapsed, const CardVector& table);
    virtual void takeCards(const CardVector& cards);
    // Every play at the table: the combination (played card first; empty when
    // the card was put down), the table after the play, the seat that played
    // and the round.
    virtual void cardPlayed(const CardVector& combination, const CardVector& table, int seat,
                            int round);

    int id = 0;
    std::string name;
    CardVector hand;
    int cardCount = 0;
    bool isMyTurn = true;
    std::optional<Card> shownCard;
    int sweepPause = 0;
    CardVector takenCards;
    int zirlaCount = 0;
    CardVector chosenCombination;
};

} // namespace engine

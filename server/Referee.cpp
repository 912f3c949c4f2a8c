#include "server/Referee.h"

#include "engine/Types.h"

#include <algorithm>

namespace server {

using engine::Card;
using engine::CardVector;
using engine::Types;

namespace {

int indexOf(const Card& card) {
    return card.suit * engine::ValueCount + card.value;
}

int faceSum(const CardVector& cards) {
    int sum = 0;
    for (const Card& card : cards) {
        sum += card.face();
    }
    return sum;
}

} // namespace

void Referee::nextHand() {
    dealer = (dealer + 1) % engine::SeatCount;
    turn = (dealer + 1) % engine::SeatCount;
    plays = 0;
    table.clear();
    played.fill(false);
    for (CardVector& hand : dealt) {
        hand.clear();
    }
}

// A guest is dealt once per hand, cards nobody else was dealt or has played.
Referee::Verdict Referee::deal(int seat, const CardVector& hand) {
    if (seat < 1 || seat >= engine::SeatCount || !dealt[seat].empty() || plays != 0) {
        return Verdict::BadDeal;
    }
    for (const Card& card : hand) {
        for (const CardVector& other : dealt) {
            if (Types::contains(other, card)) {
                return Verdict::BadDeal;
            }
        }
    }
    dealt[seat] = hand;
    return Verdict::Accepted;
}

Referee::Verdict Referee::play(int seat, const CardVector& move) {
    const Verdict verdict = judge(seat, move);
    if (verdict == Verdict::Accepted) {
        apply(move);
    }
    return verdict;
}

Referee::Verdict Referee::judge(int seat, const CardVector& move) const {
    if (seat != turn || plays >= engine::DeckSize || move.empty()) {
        return Verdict::OutOfTurn;
    }
    const Card& card = move.front();
    if (!isHeldBy(seat, card)) {
        return Verdict::NotHeld;
    }
    const CardVector takes(move.begin() + 1, move.end());
    for (const Card& take : takes) {
        if (!Types::contains(table, take)) {
            return Verdict::NotOnTable;
        }
    }
    return judgeCapture(card, takes);
}

// A card nobody played yet; a guest's from its own hand, anyone else's not
// from a guest's.
bool Referee::isHeldBy(int seat, const Card& card) const {
    if (played[indexOf(card)]) {
        return false;
    }
    if (!dealt[seat].empty()) {
        return Types::contains(dealt[seat], card) != nullptr;
    }
    return std::none_of(dealt.begin(), dealt.end(),
                        [&](const CardVector& hand) { return Types::contains(hand, card); });
}

// A card of the same rank on the table must take one such card alone;
// otherwise a set of two or more whose faces add up to the card's may be
// taken. Which card of a rank, and in which order, depends on how the mover
// sorts its table, so neither is checked.
Referee::Verdict Referee::judgeCapture(const Card& card, const CardVector& takes) const {
    engine::CombinationList allowed;
    if (takes.empty()) {
        return Types::findCombinations(card, table, allowed) == 0 ? Verdict::Accepted
                                                                  : Verdict::MustCapture;
    }
    const bool rankOnTable = std::any_of(
        table.begin(), table.end(), [&](const Card& lying) { return lying.value == card.value; });
    if (rankOnTable) {
        return takes.size() == 1 && takes.front().value == card.value ? Verdict::Accepted
                                                                      : Verdict::NotAllowed;
    }
    return takes.size() >= 2 && faceSum(takes) == card.face() ? Verdict::Accepted
                                                              : Verdict::NotAllowed;
}

void Referee::apply(const CardVector& move) {
    played[indexOf(move.front())] = true;
    if (move.size() == 1) {
        table.push_back(move.front());
    } else {
        Types::removeCards(table, CardVector(move.begin() + 1, move.end()));
    }
    ++plays;
    turn = (turn + 1) % engine::SeatCount;
}

int Referee::offend(int seat) {
    if (seat < 0 || seat >= engine::SeatCount) {
        return 0;
    }
    return ++offences[seat];
}

const char* Referee::reason(Verdict verdict) {
    switch (verdict) {
    case Verdict::Accepted:
        return "accepted";
    case Verdict::OutOfTurn:
        return "a move out of turn";
    case Verdict::NotHeld:
        return "a card already played or not in the hand";
    case Verdict::NotOnTable:
        return "taking cards that are not on the table";
    case Verdict::NotAllowed:
        return "a capture the rules do not allow";
    case Verdict::MustCapture:
        return "a card put down that must capture";
    case Verdict::BadDeal:
        return "a deal that is not one deck";
    }
    return "";
}

} // namespace server

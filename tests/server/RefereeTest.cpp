/*
 * Checks the server's Referee, which judges each play against the rules and the cards dealt to
 * guest seats. A guest's hand is registered with deal before the first play. After that, play
 * returns a Verdict for each move. In a move the first card is the one put down and any further
 * cards are the table cards it takes. The tests drive one Referee through the fixed round built by
 * afterOneRound, and then through whole hands from the simulator.
 */
#include "server/Referee.h"

#include "tools/sim/Simulator.h"

#include <gtest/gtest.h>

using engine::Card;
using engine::CardVector;
using server::Referee;
using Verdict = server::Referee::Verdict;

namespace {

// Builds all ValueCount cards of suit 0; this is the guest's hand in afterOneRound and the first
// deal in the deal tests.
CardVector diamonds() {
    CardVector cards;
    for (int value = 0; value < engine::ValueCount; ++value) {
        cards.emplace_back(0, value);
    }
    return cards;
}

// The first hand: the guest at 2 holds the Diamonds; seats 1, 2, 3 and 0
// put down the seven of Hearts, the ace of Diamonds, the two and the four
// of Clubs, and seat 1 is on turn again with faces 7, 1, 2 and 4 on the
// table.
Referee afterOneRound() {
    Referee referee;
    EXPECT_EQ(referee.deal(2, diamonds()), Verdict::Accepted);
    const std::pair<int, Card> round[] = {
        {1, Card(1, 6)}, {2, Card(0, 0)}, {3, Card(2, 1)}, {0, Card(2, 3)}};
    for (const auto& [seat, card] : round) {
        EXPECT_EQ(referee.play(seat, {card}), Verdict::Accepted);
    }
    return referee;
}

} // namespace

TEST(Referee, JudgesEachMoveByTheRules) {
    struct Case {
        const char* what;
        int seat;
        CardVector move;
        Verdict verdict;
    };
    // Each case starts with seat 1 on turn and table faces 7, 1, 2 and 4. A single table card can
    // only be taken by a card of the same rank. A sum is allowed only while no card of that rank
    // lies on the table: face 5 takes 1+4 but not 2+4 = 6, and face 7 may not take 1+2+4 while the
    // seven lies there. Putting a card down is MustCapture whenever a capture exists, as with face
    // 3 = 1+2.
    const Case cases[] = {
        {"out of turn", 2, {Card(0, 5)}, Verdict::OutOfTurn},
        {"a card already played", 1, {Card(2, 1)}, Verdict::NotHeld},
        {"a card dealt to the guest", 1, {Card(0, 9)}, Verdict::NotHeld},
        {"taking a card not on the table", 1, {Card(3, 4), Card(1, 4)}, Verdict::NotOnTable},
        {"a sum that is not the card's",
         1,
         {Card(3, 4), Card(2, 1), Card(2, 3)},
         Verdict::NotAllowed},
        {"a sum while the rank lies there",
         1,
         {Card(3, 6), Card(0, 0), Card(2, 1), Card(2, 3)},
         Verdict::NotAllowed},
        {"a single card of another rank", 1, {Card(3, 4), Card(2, 3)}, Verdict::NotAllowed},
        {"the rank and more", 1, {Card(3, 6), Card(1, 6), Card(0, 0)}, Verdict::NotAllowed},
        {"put down while it captures", 1, {Card(3, 6)}, Verdict::MustCapture},
        {"put down while a sum captures", 1, {Card(3, 2)}, Verdict::MustCapture},
        {"the card of the same rank", 1, {Card(3, 6), Card(1, 6)}, Verdict::Accepted},
        {"a sum of the card's face", 1, {Card(3, 4), Card(0, 0), Card(2, 3)}, Verdict::Accepted},
        {"the same sum in another order",
         1,
         {Card(3, 4), Card(2, 3), Card(0, 0)},
         Verdict::Accepted},
    };
    for (const Case& c : cases) {
        // A fresh referee for each case, so a move accepted in one case does not change the table
        // for the next.
        Referee referee = afterOneRound();
        EXPECT_EQ(referee.play(c.seat, c.move), c.verdict) << c.what;
    }
}

TEST(Referee, TheGuestPlaysOnlyFromItsHand) {
    Referee referee = afterOneRound();
    // Seat 1 takes the seven with another seven, which leaves faces 1, 2 and 4 and passes the turn
    // to the guest at seat 2.
    ASSERT_EQ(referee.play(1, {Card(3, 6), Card(1, 6)}), Verdict::Accepted);
    // The guest holds only suit 0, so a card of another suit is NotHeld; its ace of suit 0 already
    // went down in the first round.
    EXPECT_EQ(referee.play(2, {Card(3, 0)}), Verdict::NotHeld);
    EXPECT_EQ(referee.play(2, {Card(0, 0)}), Verdict::NotHeld);
    // A refused move changes nothing: the guest is still on turn.
    EXPECT_EQ(referee.play(2, {Card(0, 2), Card(1, 0)}), Verdict::NotOnTable);
    // Suit 0's seven takes 1+2+4 = 7, which is legal now that no seven lies on the table.
    EXPECT_EQ(referee.play(2, {Card(0, 6), Card(0, 0), Card(2, 1), Card(2, 3)}), Verdict::Accepted);
    // Cards dealt to the guest stay NotHeld when another seat tries to play them.
    EXPECT_EQ(referee.play(3, {Card(0, 5)}), Verdict::NotHeld);
}

TEST(Referee, RefusesADealThatIsNotOneDeck) {
    Referee referee;
    ASSERT_EQ(referee.deal(2, diamonds()), Verdict::Accepted);
    // Dealing the same cards to the same seat a second time is refused.
    EXPECT_EQ(referee.deal(2, diamonds()), Verdict::BadDeal);
    CardVector overlapping = diamonds();
    // The other suit-0 cards are still in the deal and were already given to seat 2, so this deal
    // overlaps and is refused.
    overlapping.front() = Card(1, 0);
    EXPECT_EQ(referee.deal(3, overlapping), Verdict::BadDeal);
    // An empty hand is refused as well.
    EXPECT_EQ(referee.deal(0, CardVector{}), Verdict::BadDeal);
    ASSERT_EQ(referee.play(1, {Card(1, 6)}), Verdict::Accepted);
    CardVector clubs;
    for (int value = 0; value < engine::ValueCount; ++value) {
        clubs.emplace_back(2, value);
    }
    // Clubs do not overlap the diamonds, so this refusal comes from dealing after play has begun.
    EXPECT_EQ(referee.deal(3, clubs), Verdict::BadDeal) << "after the first play";
}

TEST(Referee, CountsOffencesPerSeat) {
    Referee referee;
    // offend counts one more offence for the seat and returns that seat's running total.
    EXPECT_EQ(referee.offend(2), 1);
    EXPECT_EQ(referee.offend(0), 1);
    EXPECT_EQ(referee.offend(2), 2);
    // A seat number outside the table counts nothing and returns 0.
    EXPECT_EQ(referee.offend(7), 0);
    referee.nextHand();
    EXPECT_EQ(referee.offend(2), 3) << "offences count at the table, not per hand";
}

// Whole hands of the computer players, both sort orders, every dealer,
// with two guests whose hands the server carries: every move is accepted,
// and nothing after the fortieth.
TEST(Referee, HonestHandsPassUnchanged) {
    Referee referee;
    // Eight hands, with the dealer at hand % SeatCount and the seed at 1000 + hand; the last
    // argument is true for hands 0, 3 and 6.
    for (int hand = 0; hand < 8; ++hand) {
        SCOPED_TRACE("hand " + std::to_string(hand));
        const int dealer = hand % engine::SeatCount;
        std::optional<sim::HandRecord> record =
            sim::playHand(hand, 1000u + static_cast<uint32_t>(hand), dealer, hand % 3 == 0);
        ASSERT_TRUE(record);
        for (int guest : {2, 3}) {
            EXPECT_EQ(referee.deal(guest, record->deal[guest]), Verdict::Accepted);
        }
        // Stops the hand before replaying it if the simulator did not produce exactly forty moves.
        ASSERT_EQ(record->moves.size(), 40U);
        for (const sim::Move& move : record->moves) {
            // The Referee expects the played card first, followed by the cards it takes.
            CardVector cards{move.card};
            cards.insert(cards.end(), move.takes.begin(), move.takes.end());
            ASSERT_EQ(referee.play(move.seat, cards), Verdict::Accepted)
                << "seat " << move.seat << " round " << move.round;
        }
        EXPECT_EQ(referee.play((dealer + 1) % 4, {record->deal[0].front()}), Verdict::OutOfTurn);
        // nextHand lets the next iteration deal again, which deal would otherwise refuse once play
        // has begun.
        referee.nextHand();
    }
}

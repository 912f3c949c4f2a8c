/*
 * Checks the card-list helpers of Types: insertion in rising or falling order, removal, lookups,
 * insertion at a position, and the search for the table cards a played card can capture. `sorted`
 * always starts from an empty vector, so its result holds only the cards given. `faces` builds
 * suit-0 tables from face values 1 to 10. The capture cases run as one parameterised test named by
 * each case's `name`. Each case checks the returned count and the exact order of the list.
 */
#include "engine/Types.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Cards of suit 0 by face value, for tables where only values matter.
CardVector faces(std::initializer_list<int> values, int suit = 0) {
    CardVector cards;
    for (int face : values) {
        // Face 1 is stored as value 0, so faces({1, 2, 3, 4}) gives Card(0, 0) to Card(0, 3).
        cards.push_back(Card(suit, face - 1));
    }
    return cards;
}

CardVector sorted(const CardVector& cards, bool decreasing) {
    CardVector out;
    Types::insertSorted(cards, out, decreasing);
    return out;
}

} // namespace

TEST(Types, InsertSortedRisingAndFalling) {
    // Two cards share value 3. In rising order the higher suit index comes first among equal
    // values, so Card(2, 3) comes before Card(0, 3). Falling order gives the exact reverse.
    const CardVector cards{Card(0, 3), Card(2, 3), Card(1, 0)};
    EXPECT_EQ(sorted(cards, false), (CardVector{Card(1, 0), Card(2, 3), Card(0, 3)}));
    EXPECT_EQ(sorted(cards, true), (CardVector{Card(0, 3), Card(2, 3), Card(1, 0)}));
}

TEST(Types, FallingOrderIsTheReverseOfRising) {
    CardVector deck;
    for (int suit = 0; suit < SuitCount; ++suit) {
        for (int value = 0; value < ValueCount; ++value) {
            deck.push_back(Card(suit, value));
        }
    }
    CardVector rising = sorted(deck, false);
    CardVector falling = sorted(deck, true);
    EXPECT_EQ(rising.front(), Card(3, 0)) << "aces first, the highest suit index first";
    EXPECT_EQ(rising[3], Card(0, 0));
    // The reversed falling list must equal the rising one card for card. Ties between suits are
    // therefore broken the opposite way too, not only the values.
    std::reverse(falling.begin(), falling.end());
    EXPECT_EQ(rising, falling);
}

TEST(Types, InsertSortedKeepsExistingCards) {
    CardVector hand = sorted({Card(0, 9), Card(1, 2)}, false);
    // The hand is Card(1, 2), Card(0, 9) before this call. Card(3, 2) goes ahead of Card(1, 2),
    // since equal values put the higher suit first, and Card(2, 5) lands between the two.
    Types::insertSorted({Card(3, 2), Card(2, 5)}, hand, false);
    EXPECT_EQ(hand, (CardVector{Card(3, 2), Card(1, 2), Card(2, 5), Card(0, 9)}));
}

TEST(Types, RemoveCardsSkipsAbsentCardsAndKeepsOrder) {
    CardVector cards{Card(0, 1), Card(1, 2), Card(2, 3), Card(3, 4)};
    // Card(0, 9) is not in the list and is passed over. The two cards that are present go, and the
    // two left keep their order.
    Types::removeCards(cards, {Card(2, 3), Card(0, 9), Card(0, 1)});
    EXPECT_EQ(cards, (CardVector{Card(1, 2), Card(3, 4)}));
}

TEST(Types, LookupsAndInsertion) {
    CardVector cards{Card(0, 6), Card(1, 6), Card(2, 0)};
    // countValue matches on value alone, across suits: Card(0, 6) and Card(1, 6) give 2.
    EXPECT_EQ(Types::countValue(cards, 6), 2);
    EXPECT_EQ(Types::countValue(cards, 5), 0);
    ASSERT_NE(Types::contains(cards, Card(1, 6)), nullptr);
    EXPECT_EQ(*Types::contains(cards, Card(1, 6)), Card(1, 6));
    EXPECT_EQ(Types::contains(cards, Card(3, 6)), nullptr);
    EXPECT_EQ(Types::findCard(cards, Card(2, 0)) - cards.begin(), 2);
    EXPECT_EQ(Types::findCard(cards, Card(2, 1)), cards.end());

    // Index 3 equals the size, so the card is appended. Index 0 puts the next one in front, giving
    // Card(3, 4), Card(0, 6), Card(1, 6), Card(2, 0), Card(3, 3). Appending Card(3, 3) again makes
    // six.
    Types::insertAt(cards, Card(3, 3), 3);
    Types::insertAt(cards, Card(3, 4), 0);
    EXPECT_EQ(cards.front(), Card(3, 4));
    EXPECT_EQ(cards.back(), Card(3, 3));
    Types::appendCards(cards, {Card(3, 3)});
    EXPECT_EQ(cards.size(), 6u) << "no duplicate check on append";
}

struct CombinationCase {
    const char* name;
    CardVector table;
    Card played;
    // Each expected capture lists the played card first, then the table cards it takes.
    CombinationList expected;
};

class FindCombinations : public testing::TestWithParam<CombinationCase> {};

TEST_P(FindCombinations, ListsSetsInFixedOrder) {
    const CombinationCase& c = GetParam();
    // `out` starts non-empty, so the comparison shows findCombinations replaces the list rather
    // than adding to it.
    CombinationList out{{Card(3, 9)}}; // cleared first
    EXPECT_EQ(Types::findCombinations(c.played, c.table, out), static_cast<int>(c.expected.size()));
    EXPECT_EQ(out, c.expected);
}

// Worked cases. Card(1, 9) is face 10 and takes all four cards, 1 + 2 + 3 + 4. Card(1, 5) is face
// 6 and takes only the table's 6, although 1 + 2 + 3 also make 6. Card(1, 6) is face 7 and finds 6
// + 1, 4 + 3 and 4 + 2 + 1. These are listed by group size, and within a size in table order. A
// two takes two aces, whose values sum to 2.
INSTANTIATE_TEST_SUITE_P(
    Types, FindCombinations,
    testing::Values(
        CombinationCase{
            "PairsBeforeTriples",
            faces({1, 2, 3, 4}),
            Card(1, 4),
            {{Card(1, 4), Card(0, 0), Card(0, 3)}, {Card(1, 4), Card(0, 1), Card(0, 2)}}},
        CombinationCase{
            "EqualValueWinsOverSums", faces({1, 2, 3, 6}), Card(1, 5), {{Card(1, 5), Card(0, 5)}}},
        CombinationCase{"FourCardSum",
                        faces({1, 2, 3, 4}),
                        Card(1, 9),
                        {{Card(1, 9), Card(0, 0), Card(0, 1), Card(0, 2), Card(0, 3)}}},
        CombinationCase{"FirstOfTwoEqualCardsInTableOrder",
                        {Card(3, 4), Card(1, 4)},
                        Card(0, 4),
                        {{Card(0, 4), Card(3, 4)}}},
        CombinationCase{
            "AceTakesOnlyAnAce", faces({1, 2}, 1), Card(0, 0), {{Card(0, 0), Card(1, 0)}}},
        CombinationCase{"AceWithoutAce", faces({2, 3}), Card(1, 0), {}},
        CombinationCase{"TwoTakesTwoAces",
                        {Card(3, 0), Card(2, 0)},
                        Card(0, 1),
                        {{Card(0, 1), Card(3, 0), Card(2, 0)}}},
        CombinationCase{"NothingLower", faces({8, 9, 10}), Card(1, 4), {}},
        CombinationCase{"EmptyTable", {}, Card(1, 4), {}},
        CombinationCase{"FallingTableKeepsGroupsAndTableOrder",
                        faces({6, 4, 3, 2, 1}),
                        Card(1, 6),
                        {{Card(1, 6), Card(0, 5), Card(0, 0)},
                         {Card(1, 6), Card(0, 3), Card(0, 2)},
                         {Card(1, 6), Card(0, 3), Card(0, 1), Card(0, 0)}}},
        // Four aces and a two make six: that five-card set is found first
        // but comes after the three- and four-card groups.
        CombinationCase{
            "FiveCardSetsComeLast",
            {Card(3, 0), Card(2, 0), Card(1, 0), Card(0, 0), Card(3, 1), Card(3, 2)},
            Card(0, 5),
            {{Card(0, 5), Card(3, 0), Card(3, 1), Card(3, 2)},
             {Card(0, 5), Card(2, 0), Card(3, 1), Card(3, 2)},
             {Card(0, 5), Card(1, 0), Card(3, 1), Card(3, 2)},
             {Card(0, 5), Card(0, 0), Card(3, 1), Card(3, 2)},
             {Card(0, 5), Card(3, 0), Card(2, 0), Card(1, 0), Card(3, 2)},
             {Card(0, 5), Card(3, 0), Card(2, 0), Card(0, 0), Card(3, 2)},
             {Card(0, 5), Card(3, 0), Card(1, 0), Card(0, 0), Card(3, 2)},
             {Card(0, 5), Card(2, 0), Card(1, 0), Card(0, 0), Card(3, 2)},
             {Card(0, 5), Card(3, 0), Card(2, 0), Card(1, 0), Card(0, 0), Card(3, 1)}}}),
    [](const testing::TestParamInfo<CombinationCase>& info) { return info.param.name; });

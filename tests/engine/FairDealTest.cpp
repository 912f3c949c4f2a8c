#include "engine/FairDeal.h"

#include "tests/support/Secrets.h"

#include <gtest/gtest.h>

#include <set>

using engine::Card;
using engine::CardVector;
using engine::FairDeal;

namespace {

fair::Digest counting() {
    fair::Digest digest;
    for (std::size_t i = 0; i < digest.size(); ++i) {
        digest[i] = static_cast<uint8_t>(i);
    }
    return digest;
}

} // namespace

// The seed, the commitment and the four hands, computed apart from this
// code (a few lines of Python's hashlib following the description beside
// the shuffle): any other program that follows it deals the same cards.
TEST(FairDeal, DealsAsTheDescriptionBesideTheShuffleSays) {
    const fair::Digest seed = FairDeal::seed(secretOf(0x4f), {secretOf(0x67), counting()});
    EXPECT_EQ(fair::toHex(seed),
              "9ad6a627662a161ef06a7dfbf36f8181d5268c4886538cba5a3950b6004f43f0");
    EXPECT_EQ(fair::toHex(FairDeal::commitment(secretOf(0x4f))),
              "9a142843beb2b5e5a0002a586c12c347ce38bfecc1947805881c22bf55140e08");
    const engine::Hands expected = {
        CardVector{Card(0, 7), Card(1, 2), Card(3, 2), Card(2, 8), Card(1, 1), Card(2, 0),
                   Card(0, 6), Card(2, 7), Card(3, 3), Card(3, 5)},
        CardVector{Card(3, 6), Card(3, 9), Card(3, 1), Card(0, 3), Card(3, 8), Card(1, 0),
                   Card(0, 4), Card(3, 0), Card(3, 4), Card(2, 5)},
        CardVector{Card(3, 7), Card(1, 7), Card(1, 5), Card(0, 1), Card(2, 2), Card(0, 5),
                   Card(1, 8), Card(0, 0), Card(1, 9), Card(2, 4)},
        CardVector{Card(0, 9), Card(0, 8), Card(1, 6), Card(2, 1), Card(2, 6), Card(1, 3),
                   Card(0, 2), Card(1, 4), Card(2, 9), Card(2, 3)},
    };
    EXPECT_EQ(FairDeal::deal(seed), expected);
}

// Every seed deals the whole deck, ten cards a seat; each byte of any
// player's secret changes the deal.
TEST(FairDeal, EverySeedDealsTheWholeDeckAndEveryByteCounts) {
    std::set<std::string> deals;
    for (uint8_t byte = 0; byte < 64; ++byte) {
        for (int who = 0; who < 2; ++who) {
            fair::Digest owner = secretOf(1);
            fair::Digest guest = secretOf(2);
            (who == 0 ? owner : guest)[byte % 32] ^= static_cast<uint8_t>(1 + byte / 32);
            const engine::Hands hands = FairDeal::deal(FairDeal::seed(owner, {guest}));
            std::set<std::pair<int, int>> cards;
            std::string order;
            for (const CardVector& hand : hands) {
                ASSERT_EQ(hand.size(), 10U);
                for (const Card& card : hand) {
                    ASSERT_TRUE(card.isValid());
                    cards.emplace(card.suit, card.value);
                    order += static_cast<char>('a' + card.suit * 10 + card.value);
                }
            }
            EXPECT_EQ(cards.size(), 40U);
            deals.insert(order);
        }
    }
    EXPECT_EQ(deals.size(), 128U);
    // The guests' order matters: the seed follows the owner's seat order.
    EXPECT_NE(FairDeal::seed(secretOf(1), {secretOf(2), secretOf(3)}),
              FairDeal::seed(secretOf(1), {secretOf(3), secretOf(2)}));
}

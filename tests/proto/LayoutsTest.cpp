/*
 * Tests the fixed binary layouts: ints as four little-endian bytes, text ending in a zero byte, a
 * card as two ints, moves and hands as runs of cards, and Invitation's fixed record. Each decoder
 * is checked to refuse wrong sizes and bad values instead of returning a result.
 */
#include "proto/Layouts.h"
#include "proto/Invitation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace msg;
using engine::Card;
using engine::CardVector;

namespace {

std::vector<uint8_t> bytesOf(const Block& block) {
    const uint8_t* p = block.bytesPtr();
    return std::vector<uint8_t>(p, p + block.size());
}

} // namespace

// Text counts its terminating zero, "abc" is 4 and "" is 1; every card takes 8 bytes, so five
// cards make 40 and ten make 80.
TEST(Layouts, ExactByteCounts) {
    EXPECT_EQ(encodeInt(-1).size(), 4u);
    EXPECT_EQ(encodeText("abc").size(), 4u);
    EXPECT_EQ(encodeText("").size(), 1u);
    EXPECT_EQ(encodeCard(Card(0, 6)).size(), 8u);
    EXPECT_EQ(encodeMove({Card(0, 6)}).size(), 8u);
    EXPECT_EQ(encodeMove({Card(0, 6), Card(1, 6)}).size(), 16u);
    EXPECT_EQ(encodeMove({Card(1, 9), Card(0, 0), Card(0, 1), Card(0, 2), Card(0, 3)}).size(), 40u);
    CardVector hand;
    for (int v = 0; v < 10; ++v) {
        hand.push_back(Card(2, v));
    }
    EXPECT_EQ(encodeHand(hand).size(), 80u);
    EXPECT_EQ(Invitation().encode().size(), 1504u);
}

TEST(Layouts, LittleEndianCardAndInt) {
    // The card's first field is written first, then its second, each in four little-endian bytes.
    EXPECT_EQ(bytesOf(encodeCard(Card(3, 9))), (std::vector<uint8_t>{3, 0, 0, 0, 9, 0, 0, 0}));
    EXPECT_EQ(bytesOf(encodeInt(-2)), (std::vector<uint8_t>{0xfe, 0xff, 0xff, 0xff}));
    EXPECT_EQ(bytesOf(encodeInt(0x01020304)), (std::vector<uint8_t>{4, 3, 2, 1}));
}

TEST(Layouts, RoundTrips) {
    EXPECT_EQ(decodeInt(encodeInt(-7).data(), 4), -7);
    Block text = encodeText("Ciao");
    EXPECT_EQ(decodeText(text.data(), text.size()), "Ciao");
    CardVector move{Card(1, 9), Card(0, 0), Card(3, 8)};
    Block moveBlock = encodeMove(move);
    EXPECT_EQ(decodeMove(moveBlock.data(), moveBlock.size()), move);
    Block card = encodeCard(Card(0, 6));
    EXPECT_EQ(decodeCard(card.data(), card.size()), Card(0, 6));
}

// An int needs four bytes from a non-null pointer and a card needs eight; a first field of 4 is
// refused, and so are two -1 fields. A move must be a whole, non-zero number of cards with no card
// repeated and at most 40 cards; a one-card block is refused as a hand.
TEST(Layouts, DecodersRefuseMalformedData) {
    const uint8_t seven[8] = {0, 0, 0, 0, 6, 0, 0, 0};
    const uint8_t badSuit[8] = {4, 0, 0, 0, 6, 0, 0, 0};
    const uint8_t negative[8] = {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff};
    uint8_t twice[16];
    std::memcpy(twice, seven, 8);
    std::memcpy(twice + 8, seven, 8);

    EXPECT_FALSE(decodeInt(seven, 3));
    EXPECT_FALSE(decodeInt(nullptr, 4));
    EXPECT_FALSE(decodeCard(seven, 7));
    EXPECT_FALSE(decodeCard(badSuit, 8));
    EXPECT_FALSE(decodeCard(negative, 8)) << "the empty card is not a card on the wire";
    EXPECT_FALSE(decodeMove(seven, 0));
    EXPECT_FALSE(decodeMove(seven, 12));
    EXPECT_FALSE(decodeMove(twice, 16));
    EXPECT_FALSE(decodeHand(seven, 8));
    std::vector<uint8_t> tooLong(8 * 41, 0);
    EXPECT_FALSE(decodeMove(tooLong.data(), static_cast<uint32_t>(tooLong.size())));
}

// Text ends at the first zero byte or at the given size, whichever comes first.
TEST(Layouts, TextWithoutZeroStopsAtItsSize) {
    const char bytes[3] = {'a', 'b', 'c'};
    EXPECT_EQ(decodeText(bytes, 3), "abc");
    EXPECT_EQ(decodeText(bytes, 2), "ab");
    EXPECT_EQ(decodeText("x\0y", 3), "x");
}

// The layout is: the asked name in 300 bytes at 0, the seat as an int at 300, then four 300-byte
// seat names from 304, ending at 1504. Byte 604 starts the empty second seat name, and 1503 is the
// last byte of the fourth.
TEST(Invitation, FieldOffsets) {
    Invitation invitation;
    invitation.askedName = "Luca";
    invitation.targetSeat = 2;
    invitation.seatNames = {"Anna", "", "", "PlayerIA_1"};
    Block block = invitation.encode();
    const uint8_t* bytes = block.bytesPtr();
    EXPECT_STREQ(reinterpret_cast<const char*>(bytes), "Luca");
    EXPECT_EQ(getInt32(bytes + 300), 2);
    EXPECT_STREQ(reinterpret_cast<const char*>(bytes + 304), "Anna");
    EXPECT_EQ(bytes[604], 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(bytes + 304 + 900), "PlayerIA_1");
    EXPECT_EQ(bytes[1503], 0);
    EXPECT_EQ(Invitation::decode(block.data(), block.size()), invitation);
}

// A 400-character name is cut to 299 so its 300-byte field keeps a zero. A field with no zero at
// all decodes as 300 characters, and a record one byte short of 1504 is refused.
TEST(Invitation, NamesAreCutToTheirFields) {
    Invitation invitation;
    invitation.askedName = std::string(400, 'n');
    Block block = invitation.encode();
    auto decoded = Invitation::decode(block.data(), block.size());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->askedName, std::string(299, 'n')) << "the terminating zero is kept";

    // A field without any zero, as a hostile peer may send it, is cut at 300.
    std::memset(block.data(), 'z', 1504);
    decoded = Invitation::decode(block.data(), block.size());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->askedName, std::string(300, 'z'));
    EXPECT_EQ(decoded->seatNames[3], std::string(300, 'z'));

    EXPECT_FALSE(Invitation::decode(block.data(), 1503));
}

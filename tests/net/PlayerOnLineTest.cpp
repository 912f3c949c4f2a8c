/*
 * Tests of PlayerOnLine, the proxy of a seat played by a remote user. A move arrives as encoded
 * card bytes through receiveMove; chooseCard first shows the played card and plays it only after
 * the display time has run out. Dealt cards are written to the socket as an ASSIGN_CARDS frame,
 * while locally the proxy holds only unknown cards. The fixture connects a real TCPSock to a
 * loopback listener, keeps the accepted end as the server, and seats the proxy "Cid" at seat 2.
 */
#include "net/PlayerOnLine.h"

#include "net/TCPSock.h"
#include "proto/Catalogue.h"
#include "proto/Layouts.h"
#include "tests/net/GameServerPeer.h"
#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

using namespace servertest;
using engine::Card;
using engine::CardVector;
using engine::ChooseResult;

namespace {

// The proxy of "Cid" at seat 2, on a connection whose other end the test
// holds.
class Proxy : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sock.Init(nullptr, 0, 0));
        ASSERT_TRUE(sock.ConnectToHost("127.0.0.1", listener.port()));
        server = ServerEnd(listener.accept());
        ASSERT_TRUE(proxy.init(2, "Cid", &sock));
        // An empty deal writes nothing, yet leaves the proxy with ten unknown cards, one of which
        // a play removes.
        proxy.assignCards(CardVector(), false);
    }
    void TearDown() override { sock.Close(); }

    void receive(const CardVector& move) { proxy.receiveMove("Cid", msg::encodeMove(move)); }
    void receiveBytes(const std::string& bytes) {
        proxy.receiveMove("Cid", msg::Block::copyOf(bytes.data(), bytes.size()));
    }

    CapturedLog log;
    LoopbackListener listener;
    TCPSock sock;
    ServerEnd server;
    engine::PlayerOnLine proxy;
    const CardVector table{Card(1, 2), Card(2, 3), Card(3, 4)};
};

} // namespace

TEST_F(Proxy, ShowsTheMovedCardBeforePlayingIt) {
    receive({Card(0, 4)});
    // A negative elapsed time starts the turn; the next call takes the received move and puts its
    // card on show.
    EXPECT_EQ(proxy.chooseCard(-1.0f, table), ChooseResult::nothingYet()); // the turn begins
    EXPECT_EQ(proxy.chooseCard(10.0f, table), ChooseResult::waiting());
    EXPECT_EQ(proxy.shownCard, Card(0, 4));
    EXPECT_TRUE(proxy.chosenCombination.empty());
    // 2610 ms spread over these calls keep the card on show; the call after them plays it and
    // clears shownCard.
    for (float elapsed : {1000.0f, 1000.0f, 600.0f}) {
        EXPECT_EQ(proxy.chooseCard(elapsed, table), ChooseResult::nothingYet());
    }
    EXPECT_EQ(proxy.chooseCard(0.0f, table), ChooseResult::played(Card(0, 4)));
    EXPECT_FALSE(proxy.shownCard);
    EXPECT_EQ(proxy.hand, CardVector(9, Card()));
}

TEST_F(Proxy, ACaptureKeepsTheWholeCombination) {
    // The first card is the one played and the other two are taken from the table, so the
    // combination keeps all three.
    const CardVector move{Card(0, 6), Card(1, 2), Card(3, 4)};
    receive(move);
    EXPECT_EQ(proxy.chooseCard(0.0f, table), ChooseResult::waiting());
    EXPECT_EQ(proxy.shownCard, Card(0, 6));
    EXPECT_EQ(proxy.chosenCombination, move);
}

TEST_F(Proxy, BytesBeyondTheLastWholeCardAreIgnored) {
    // The four trailing bytes are fewer than one encoded card and are ignored.
    receiveBytes(cardsData({Card(0, 4)}) + "abcd");
    EXPECT_EQ(proxy.chooseCard(0.0f, table), ChooseResult::waiting());
    EXPECT_EQ(proxy.shownCard, Card(0, 4));
    EXPECT_TRUE(proxy.chosenCombination.empty());
}

TEST_F(Proxy, MovesThatDoNotFitTheTableAreDropped) {
    const std::string cases[] = {
        "",                                   // no card
        cardsData({Card(0, 4)}).substr(0, 7), // shorter than one card
        cardsData({Card(4, 0)}),              // a suit outside the deck
        cardsData({Card(0, 10)}),             // a value outside the deck
        cardsData({Card(0, 6), Card(0, 6)}),  // a card twice
        cardsData({Card(1, 2)}),              // the played card lies on the table
        cardsData({Card(0, 6), Card(0, 0)}),  // takes a card not on the table
    };
    // Each bad move is discarded whole: the turn stays at nothingYet and no card is shown.
    for (const std::string& bytes : cases) {
        receiveBytes(bytes);
        EXPECT_EQ(proxy.chooseCard(0.0f, table), ChooseResult::nothingYet()) << bytes.size();
        EXPECT_FALSE(proxy.shownCard);
    }
}

TEST_F(Proxy, DealtCardsGoToTheRemotePlayerAndStayUnknownHere) {
    const CardVector hand = suitCards(3);
    proxy.assignCards(hand, true);
    // Only the count of ten is kept here, never the faces.
    EXPECT_EQ(proxy.hand, CardVector(10, Card()));
    proxy.assignCards(CardVector(), true);
    EXPECT_EQ(proxy.hand, CardVector(10, Card()));
    // Closing the client side ends the stream, so the server reads exactly what was written and
    // then finds nothing more.
    sock.Close();
    std::optional<Frame> frame = server.read();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->name, msg::ASSIGN_CARDS);
    EXPECT_EQ(frame->from, "Cid");
    EXPECT_EQ(frame->target, "Cid");
    EXPECT_EQ(frame->data, cardsData(hand));
    EXPECT_FALSE(server.read()); // the empty vector wrote nothing
}

#include "net/OnLine.h"

#include "engine/PlayerExpert.h"
#include "engine/PlayerIA.h"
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

namespace {

// A full table seated from one record, seen by `user`.
class Table : public testing::Test {
protected:
    void seat(const std::string& user, const std::array<std::string, 4>& names,
              engine::ComputerLevel level = engine::ComputerLevel::Normal) {
        client = std::make_unique<OnLineClient>(user);
        ASSERT_TRUE(client->ready);
        online().setComputerLevel(level, 7);
        ASSERT_TRUE(deliver(msg::USER_HAVE_ACCEPTED, recordData(names)));
        ASSERT_TRUE(online().isInitialized());
    }
    engine::OnLine& online() { return *client->online; }
    bool deliver(const std::string& name, const std::string& data = "",
                 const std::string& from = "server") {
        return client->deliver({name, from, client->user, data});
    }
    std::optional<Frame> written() { return client->server.read(); }
    engine::PlayerOnLine* proxy(int seat) {
        return dynamic_cast<engine::PlayerOnLine*>(online().getPlayer(seat));
    }

    CapturedLog log;
    std::unique_ptr<OnLineClient> client;
};

} // namespace

TEST_F(Table, OwnerDealsAndAnnouncesItsSeatsCards) {
    seat("Ann", {"Ann", "PlayerIA_1", "Cid", "Dan"});
    EXPECT_EQ(online().startGame(-1, false), 0);
    EXPECT_TRUE(online().isOwner);
    for (const char* guest : {"Cid", "Dan"}) {
        std::optional<Frame> frame = written();
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->name, msg::ASSIGN_CARDS);
        EXPECT_EQ(frame->target, guest);
        EXPECT_EQ(frame->data.size(), 80U);
    }
    for (const char* seat : {"Ann", "PlayerIA_1"}) {
        std::optional<Frame> frame = written();
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->name, msg::RECEVED_CARDS);
        EXPECT_EQ(frame->from, seat);
        EXPECT_EQ(frame->target, seat);
        EXPECT_EQ(frame->data, "");
    }
    EXPECT_EQ(online().getPlayer(0)->hand.size(), 10U);
    EXPECT_EQ(online().getPlayer(2)->hand, CardVector(10, Card()));
}

// Seat 1 leads and is the owner's computer player, of the level the owner
// set: it does not play until the server says every seat has its cards, and
// then announces the card it played from its hand.
TEST_F(Table, NoCardIsPlayedBeforeEverySeatHasItsCards) {
    for (const auto level : {engine::ComputerLevel::Normal, engine::ComputerLevel::Expert}) {
        const bool expert = level == engine::ComputerLevel::Expert;
        SCOPED_TRACE(expert ? "expert" : "normal");
        seat("Ann", {"Ann", "PlayerIA_1", "Cid", "Dan"}, level);
        engine::Player* computer = online().getPlayer(1);
        EXPECT_EQ(dynamic_cast<engine::PlayerExpert*>(computer) != nullptr, expert);
        EXPECT_EQ(dynamic_cast<engine::PlayerIA*>(computer) != nullptr, !expert);
        ASSERT_EQ(online().startGame(-1, false), 0);
        for (int i = 0; i < 4; ++i) {
            ASSERT_TRUE(written());
        }
        for (int i = 0; i < 3; ++i) {
            online().step(3000.0f);
            ASSERT_TRUE(deliver(msg::INFO, textData("wait")));
        }
        EXPECT_EQ(computer->hand.size(), 10U);
        const CardVector dealt = computer->hand;

        ASSERT_TRUE(deliver(msg::ALL_USER_HAVE_CARDS));
        ASSERT_TRUE(stepUntil(
            online(), [&] { return computer->hand.size() == 9; }, 3000.0f));
        std::optional<Frame> move = written();
        ASSERT_TRUE(move);
        EXPECT_EQ(move->name, msg::CARD_CHOICED);
        EXPECT_EQ(move->from, "PlayerIA_1");
        EXPECT_EQ(move->target, "PlayerIA_1");
        ASSERT_EQ(move->data.size(), 8U);
        const std::optional<Card> played = msg::decodeCard(move->data.data(), 8);
        ASSERT_TRUE(played);
        EXPECT_NE(std::find(dealt.begin(), dealt.end(), *played), dealt.end());
        EXPECT_EQ(std::find(computer->hand.begin(), computer->hand.end(), *played),
                  computer->hand.end());
    }
}

TEST_F(Table, OwnerDiscardsWhatTheServerSendsItsComputerSeats) {
    seat("Ann", {"Ann", "PlayerIA_1", "Cid", "Dan"});
    auto* computer = dynamic_cast<engine::PlayerIA*>(online().getPlayer(1));
    ASSERT_TRUE(computer && computer->remoteMailbox);
    for (int i = 0; i < 3; ++i) {
        client->server.send({msg::CARD_CHOICED, "Cid", "PlayerIA_1", cardsData({Card(0, i)})});
    }
    ASSERT_TRUE(deliver(msg::INFO, textData("between hands")));
    EXPECT_EQ(computer->remoteMailbox->getMessage(), nullptr);
}

// The user at index 1 of the owner's record: the owner is local seat 3 and
// deals; the user's hand is pending until the server brings it.
TEST_F(Table, GuestWaitsForItsHandFromTheOwner) {
    seat("Bob", {"Ann", "Bob", "PlayerIA_1", "Cid"});
    EXPECT_EQ(online().startGame(-1, false), 3);
    EXPECT_FALSE(online().isOwner);
    EXPECT_EQ(online().getCurrentSeat(), 0);
    EXPECT_EQ(online().getPlayer(0)->cardCount, -1);
    EXPECT_EQ(online().getPlayer(3)->name, "Ann");
    EXPECT_EQ(online().getPlayer(3)->hand, CardVector(10, Card()));
    EXPECT_NE(client->stepForNotice(msg::START_TURN), std::nullopt);

    const CardVector hand = suitCards(2);
    ASSERT_TRUE(deliver(msg::ASSIGN_CARDS, cardsData(hand), "Ann"));
    EXPECT_EQ(online().getPlayer(0)->hand.size(), 10U);
    std::optional<Frame> received = written();
    ASSERT_TRUE(received);
    EXPECT_EQ(received->name, msg::RECEVED_CARDS);
    EXPECT_EQ(received->from, "Bob");

    // A second hand does not replace the first.
    ASSERT_TRUE(deliver(msg::ASSIGN_CARDS, cardsData(suitCards(1)), "Ann"));
    EXPECT_EQ(online().getPlayer(0)->hand.front().suit, 2);
    EXPECT_EQ(std::count(client->notices.begin(), client->notices.end(),
                         std::make_pair(std::string(msg::END_GAME), std::string())),
              0);
}

TEST_F(Table, MovesReachTheProxyOfTheirMover) {
    seat("Bob", {"Ann", "Bob", "PlayerIA_1", "Cid"});
    struct Case {
        std::string data;
        size_t relayed;
    };
    const Case cases[] = {
        {cardsData({Card(0, 4)}), 8},                          // a card put down
        {cardsData({Card(0, 6), Card(1, 2), Card(3, 4)}), 24}, // taking two table cards
        {cardsData({Card(0, 4)}) + "xyz", 8},                  // the rest of a card ignored
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(deliver(msg::CARD_CHOICED, c.data, "Ann"));
        std::unique_ptr<msg::Message> relayed = proxy(3)->getMessage();
        ASSERT_TRUE(relayed);
        EXPECT_EQ(relayed->name, msg::CARD_CHOICED);
        EXPECT_EQ(relayed->from, "Ann");
        ASSERT_EQ(relayed->size, c.relayed);
        EXPECT_EQ(std::string(static_cast<char*>(relayed->data), relayed->size),
                  c.data.substr(0, c.relayed));
    }
    ASSERT_TRUE(deliver(msg::CARD_CHOICED, cardsData({Card(0, 4)}), "Nobody"));
    for (int seat = 1; seat < 4; ++seat) {
        EXPECT_EQ(proxy(seat)->getMessage(), nullptr);
    }
}

// After "CLOSE" the next engine reads the same connection from where the
// last one stopped.
TEST_F(Table, TheNextEngineReadsTheNextMessagesInOrder) {
    seat("Bob", {"Ann", "Bob", "PlayerIA_1", "Cid"});
    std::string burst = frameBytes({msg::CLOSE, "server", "Bob", ""});
    for (const char* list : {"A=0\n", "B=0\n", "C=0\n"}) {
        burst += frameBytes({msg::UPDATE_LIST, "server", "Bob", textData(list)});
    }
    ASSERT_TRUE(client->server.sendRaw(burst));
    online().waitForReader();
    EXPECT_TRUE(client->controller.take().empty());

    online().keepSocket = true;
    TCPSock* socket = online().socket;
    const std::string name = online().getName();
    client->online = std::make_unique<engine::OnLine>();
    online().socket = socket;
    ASSERT_TRUE(online().init());
    ASSERT_TRUE(online().setPlayer(0, false, name));
    for (const char* user : {"A", "B", "C"}) {
        ASSERT_TRUE(stepUntil(online(), [&] { return !online().getFreeUsers().empty(); }));
        EXPECT_EQ(online().getFreeUsers().front(), user);
        online().freeUsers.clear();
    }
}

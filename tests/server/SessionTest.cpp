// Hostile clients: what they send reaches nobody else, and the server keeps
// serving with bounded memory.
#include "tests/server/ServerPeers.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <vector>

using namespace msg;
using engine::Card;
using engine::CardVector;

namespace {

// Two tables of two humans each, every seat filled (computers at 1 and 3).
class TwoTables : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.started);
        for (const char* name : {"A", "B", "C", "D"}) {
            players.push_back(std::make_unique<RawClient>(server.game.gamePort()));
            players.back()->join(name);
        }
        seatTable(*players[0], *players[1]);
        seatTable(*players[2], *players[3]);
    }
    void seatTable(RawClient& owner, RawClient& guest) {
        for (int seat : {1, 3}) {
            owner.say(ASK_USER, invitationTo(COMPUTER_REQUEST, seat).encode());
            auto accepted = owner.nextGame();
            ASSERT_TRUE(accepted);
            ASSERT_EQ(accepted->name, USER_HAVE_ACCEPTED);
            auto record = Invitation::decode(accepted->data.data(), accepted->data.size());
            ASSERT_TRUE(record);
            // The seat after the owner leads the first hand.
            if (seat == 1) {
                leaders[owner.self] = record->seatNames[1];
            }
        }
        owner.say(ASK_USER, invitationTo(guest.self, 2).encode());
        auto asked = guest.nextGame();
        ASSERT_TRUE(asked);
        guest.send(USER_HAVE_ACCEPTED, owner.self, guest.self, asked->data);
        ASSERT_EQ(owner.nextGame()->name, USER_HAVE_ACCEPTED);
        ASSERT_EQ(guest.nextGame()->name, USER_HAVE_ACCEPTED);
    }
    RawClient& player(int i) { return *players[i]; }
    void expectOnlyTheProbeAnswer(RawClient& reader) {
        auto answer = reader.probe();
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->name, ASKING) << reader.self << " got " << answer->name;
    }

    RunningServer server;
    std::vector<std::unique_ptr<RawClient>> players;
    std::map<std::string, std::string> leaders;
};

} // namespace

// C (owner of the second table) tries to speak for users of the first and
// of its own; none of it arrives anywhere.
TEST_F(TwoTables, NobodySpeaksForAnotherUser) {
    RawClient& c = player(2);
    const CardVector move = {Card(0, 0)};
    c.send(CARD_CHOICED, "A", "A", encodeMove(move));
    c.send(CARD_CHOICED, "D", "D", encodeMove(move));
    c.send(ASSIGN_CARDS, "B", "B",
           encodeHand({Card(0, 0), Card(0, 1), Card(0, 2), Card(0, 3), Card(0, 4), Card(0, 5),
                       Card(0, 6), Card(0, 7), Card(0, 8), Card(0, 9)}));
    c.send(RECEVED_CARDS, "A", "A");
    c.send(CONTINUE_GAME, "B", "B", encodeInt(0));
    c.send(ASKING, "A", "A", encodeInt(ASKING_FREE_SEAT));
    c.send(USER_HAVE_ACCEPTED, "A", "C", invitationTo("C", 1).encode());
    c.send("UNKNOWN_MESSAGE", "C", "C");
    // D, a guest, cannot speak for its table's computer seats either.
    player(3).send(CARD_CHOICED, "PlayerIA_1", "PlayerIA_1", encodeMove(move));
    // The move of C's own computer seat goes to D; a move holding a card
    // outside the deck does not.
    c.send(CARD_CHOICED, leaders["C"], leaders["C"], encodeMove(move));
    auto relayed = player(3).nextGame();
    ASSERT_TRUE(relayed);
    EXPECT_EQ(relayed->from, leaders["C"]);
    c.say(CARD_CHOICED, Block::copyOf("\x07\0\0\0\x01\0\0\0", 8));
    for (int i = 0; i < 4; ++i) {
        expectOnlyTheProbeAnswer(player(i));
    }
    // Every forged message was dropped, none handled as the client's own.
    EXPECT_EQ(metric(server.game, "brivola_frames_dropped_total"), 10);
}

TEST_F(TwoTables, WhatIsNotTheProtocolEndsOnlyThatConnection) {
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"a line of 299 characters", std::string(299, 'x') + "\r\n"},
        {"a zero byte in a line", std::string("INFO\0\r\n", 7)},
        {"data over 64 KiB", "INFO\r\nE\r\nE\r\n" + encodeSize(64 * 1024 + 1)},
        {"a size of 4 GiB", "INFO\r\nE\r\nE\r\n" + encodeSize(0xFFFFFFFF)},
        {"a message cut off", "INFO\r\nE\r\nE\r\n" + encodeSize(10) + "abc"},
        {"a name line cut off", "NAM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RawClient hostile(server.game.gamePort());
        if (!c.bytes.starts_with("NAM")) {
            hostile.join("E");
        }
        hostile.sendRaw(c.bytes);
        hostile.shutdownWrite();
        EXPECT_TRUE(hostile.awaitEnd());
    }
    // The largest data a message may carry still passes.
    RawClient large(server.game.gamePort());
    large.join("E");
    large.sendRaw("INFO\r\nE\r\nE\r\n" + encodeSize(64 * 1024) + std::string(64 * 1024, 'd'));
    EXPECT_EQ(large.probe()->name, ASKING);
    for (int i = 0; i < 4; ++i) {
        expectOnlyTheProbeAnswer(player(i));
    }
}

// B sits at A's table and never reads; C, the third human there, watches
// A's moves arrive until the server drops B.
TEST(SlowClient, IsDroppedWithoutHoldingUpTheOthers) {
    server::ServerOptions options = RunningServer::quiet();
    options.maxQueuedBytes = 16 * 1024;
    // A's moves are a flood, not a game.
    options.referee = false;
    RunningServer server(options);
    ASSERT_TRUE(server.started);
    RawClient a(server.game.gamePort());
    RawClient stalled(server.game.gamePort(), 4096);
    RawClient c(server.game.gamePort());
    a.join("A");
    stalled.join("B");
    c.join("C");
    a.say(ASK_USER, invitationTo(COMPUTER_REQUEST, 1).encode());
    ASSERT_EQ(a.nextGame()->name, USER_HAVE_ACCEPTED);
    for (auto [guest, seat] : {std::pair{&stalled, 2}, std::pair{&c, 3}}) {
        a.say(ASK_USER, invitationTo(guest->self, seat).encode());
        auto asked = guest->nextGame();
        ASSERT_TRUE(asked);
        guest->send(USER_HAVE_ACCEPTED, "A", guest->self, asked->data);
        ASSERT_EQ(a.nextGame()->name, USER_HAVE_ACCEPTED);
    }
    ASSERT_EQ(c.nextGame()->name, USER_HAVE_ACCEPTED);

    // A plays in batches that C reads before the next, so C keeps up while
    // B's share piles up until the server gives up on B.
    const int batch = 100;
    const int limit = 1000 * batch;
    int received = 0;
    std::optional<Frame> frame;
    while (received < limit) {
        std::string burst;
        for (int i = received; i < received + batch; ++i) {
            Block move = encodeMove({Card(i % 4, i % 10)});
            burst += encodeFrame(CARD_CHOICED, "A", "A", move.data(), move.size());
        }
        a.sendRaw(burst);
        for (int i = 0; i < batch && (frame = c.nextGame()) && frame->name == CARD_CHOICED; ++i) {
            EXPECT_EQ(decodeMove(frame->data.data(), frame->data.size()),
                      CardVector{Card(received % 4, received % 10)});
            ++received;
        }
        if (!frame || frame->name != CARD_CHOICED) {
            break;
        }
    }
    ASSERT_TRUE(frame) << "after " << received << " moves";
    // B's seat was at a full table: the owner plays on for it.
    EXPECT_EQ(frame->name, SEAT_TAKEN_OVER);
    EXPECT_EQ(frame->from, "B");
    EXPECT_GT(received, 0);
    EXPECT_TRUE(stalled.awaitEnd());
}

TEST(GarbageClients, AThousandAtOnceLeaveTheServerServing) {
    RunningServer server(RunningServer::perAddress(2000, 64));
    ASSERT_TRUE(server.started);
    std::mt19937 random(12);
    std::vector<std::unique_ptr<RawClient>> hostile;
    for (int i = 0; i < 1000; ++i) {
        hostile.push_back(std::make_unique<RawClient>(server.game.gamePort()));
        std::string garbage(1 + random() % 2000, '\0');
        for (char& byte : garbage) {
            byte = static_cast<char>(random());
        }
        // Every fourth one looks like the protocol until it goes wrong.
        if (i % 4 == 0) {
            garbage = "NAME\r\ng" + std::to_string(i) + "\r\n" + garbage;
        }
        hostile.back()->sendRaw(garbage);
        hostile.back()->shutdownWrite();
    }
    for (auto& raw : hostile) {
        EXPECT_TRUE(raw->awaitEnd());
    }
    EXPECT_EQ(server.game.connections(), 0u);

    RawClient a(server.game.gamePort());
    RawClient b(server.game.gamePort());
    a.join("A");
    b.join("B");
    EXPECT_TRUE(a.awaitList("B=0\n"));
    EXPECT_EQ(server.game.connections(), 2u);
}

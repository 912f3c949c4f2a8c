#include "net/OnLine.h"

#include "engine/FairDeal.h"
#include "engine/PlayerExpert.h"
#include "engine/PlayerIA.h"
#include "net/PlayerOnLine.h"
#include "net/TCPSock.h"
#include "proto/Catalogue.h"
#include "proto/Layouts.h"
#include "support/Config.h"
#include "support/LangKeys.h"
#include "tests/net/GameServerPeer.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/Secrets.h"

#include <gtest/gtest.h>

#include <set>

using namespace servertest;
using engine::Card;
using engine::CardVector;

namespace {

// A full table seated from one record, seen by `user`.
class Table : public testing::Test {
protected:
    void seat(const std::string& user, const std::array<std::string, 4>& names,
              engine::ComputerLevel level = engine::ComputerLevel::Normal, bool onWorkers = false) {
        client = std::make_unique<OnLineClient>(user);
        ASSERT_TRUE(client->ready);
        online().setComputerLevel(level, 7);
        online().setDecisionsOnWorkers(onWorkers);
        online().secretSource = secretSource(user);
        ASSERT_TRUE(deliver(msg::USER_HAVE_ACCEPTED, recordData(names)));
        ASSERT_TRUE(online().isInitialized());
        expectCommitment();
    }
    // The commitment every program sends once its table is complete.
    void expectCommitment() {
        std::optional<Frame> commitment = written();
        ASSERT_TRUE(commitment);
        EXPECT_EQ(commitment->name, msg::DEAL_COMMIT);
        EXPECT_EQ(commitment->from, client->user);
        EXPECT_EQ(commitment->data, bytes(engine::FairDeal::commitment(secretOf(client->user))));
    }
    // Each player's secret bytes: its name's first letter, 32 times.
    static fair::Digest secretOf(const std::string& name) { return ::secretOf(name.front()); }
    static std::function<bool(fair::Digest&)> secretSource(const std::string& name) {
        return [name](fair::Digest& out) {
            out = secretOf(name);
            return true;
        };
    }
    static std::string bytes(const fair::Digest& digest) {
        return std::string(digest.begin(), digest.end());
    }
    static bool isHuman(const std::string& name) {
        return !name.empty() && !name.starts_with(msg::COMPUTER_PREFIX);
    }
    // The other humans of the table commit; when the user owns the table,
    // the guests then reveal.
    void othersAgree(const std::array<std::string, 4>& names) {
        for (const std::string& name : names) {
            if (isHuman(name) && name != client->user) {
                ASSERT_TRUE(deliver(msg::DEAL_COMMIT,
                                    bytes(engine::FairDeal::commitment(secretOf(name))), name));
            }
        }
        if (names[0] != client->user) {
            return;
        }
        for (int seat = 1; seat < 4; ++seat) {
            if (isHuman(names[seat])) {
                ASSERT_TRUE(deliver(msg::DEAL_REVEAL, bytes(secretOf(names[seat])), names[seat]));
            }
        }
    }
    // Ann owns a table of Bob, a computer seat and Dan and has started the
    // hand; every commitment is in, and Dan's bytes, not Bob's. The seats.
    std::array<std::string, 4> awaitBobsBytes() {
        const std::array<std::string, 4> names{"Ann", "Bob", "PlayerIA_1", "Dan"};
        seat("Ann", names);
        EXPECT_EQ(online().startGame(-1, false), 0);
        for (const char* guest : {"Bob", "Dan"}) {
            EXPECT_TRUE(deliver(msg::DEAL_COMMIT,
                                bytes(engine::FairDeal::commitment(secretOf(guest))), guest));
        }
        EXPECT_TRUE(deliver(msg::DEAL_REVEAL, bytes(secretOf("Dan")), "Dan"));
        return names;
    }
    // The owner deals once the others have agreed: its four messages of the
    // deal are written.
    void ownerDeals(const std::array<std::string, 4>& names) {
        ASSERT_EQ(online().startGame(-1, false), 0);
        othersAgree(names);
        for (int i = 0; i < 4; ++i) {
            ASSERT_TRUE(written());
        }
    }
    // The server says every seat has its cards: the owner's computer seat 1
    // leads, and its move is written.
    std::optional<Frame> seatOneLeads(const engine::Player& computer) {
        if (!deliver(msg::ALL_USER_HAVE_CARDS) ||
            !stepUntil(
                online(), [&] { return computer.hand.size() == 9; }, 3000.0f)) {
            return std::nullopt;
        }
        return written();
    }
    engine::OnLine& online() { return *client->online; }
    bool deliver(const std::string& name, const std::string& data = "",
                 const std::string& from = "server") {
        return client->deliver({name, from, client->user, data});
    }
    std::optional<Frame> written() { return client->server.read(); }
    // What the controller does after "CONTINUE_GAME" 1: once the server's
    // "CLOSE" has ended the reader, the next hand's engine takes over the
    // connection.
    void nextEngine() {
        ASSERT_TRUE(client->server.send({msg::CLOSE, "server", client->user, ""}));
        online().waitForReader();
        online().keepSocket = true;
        TCPSock* socket = online().socket;
        const std::string name = online().getName();
        client->online = std::make_unique<engine::OnLine>();
        online().socket = socket;
        online().secretSource = secretSource(name);
        ASSERT_TRUE(online().init());
        ASSERT_TRUE(online().setPlayer(0, false, name));
    }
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
    othersAgree({"Ann", "PlayerIA_1", "Cid", "Dan"});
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

// The owner holds the deal back until every guest has committed and then
// revealed; it then deals from the seed of the owner's bytes and the
// guests' in seat order, the bytes each program drew from its random source.
TEST_F(Table, TheOwnerDealsFromTheSeedOfEveryonesBytes) {
    const std::array<std::string, 4> names = awaitBobsBytes();
    EXPECT_TRUE(online().getPlayer(0)->hand.empty()) << "dealt before Bob revealed";
    ASSERT_TRUE(deliver(msg::DEAL_REVEAL, bytes(secretOf("Bob")), "Bob"));

    const fair::Digest seed =
        engine::FairDeal::seed(secretOf("Ann"), {secretOf("Bob"), secretOf("Dan")});
    const engine::Hands hands = engine::FairDeal::deal(seed);
    for (int guest : {1, 3}) {
        std::optional<Frame> frame = written();
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->name, msg::ASSIGN_CARDS);
        EXPECT_EQ(frame->target, names[guest]);
        EXPECT_EQ(frame->data, cardsData(hands[guest]));
    }
    std::optional<engine::Hands> known = online().knownDeal();
    ASSERT_TRUE(known);
    for (int seat = 0; seat < 4; ++seat) {
        CardVector sorted;
        engine::Types::insertSorted(hands[seat], sorted, false);
        EXPECT_EQ((*known)[seat], sorted) << "seat " << seat;
    }
    EXPECT_EQ(online().getPlayer(0)->hand, (*known)[0]);
    EXPECT_EQ(online().getPlayer(2)->hand, (*known)[2]);
    EXPECT_EQ(online().seedText(), fair::toHex(seed));
}

// Without a test's bytes, each program draws its own from the system: two
// programs commit to different bytes.
TEST_F(Table, ProgramsDrawTheirBytesFromTheSystem) {
    std::set<std::string> commitments;
    for (int i = 0; i < 2; ++i) {
        client = std::make_unique<OnLineClient>("Ann");
        ASSERT_TRUE(client->ready);
        ASSERT_TRUE(deliver(msg::USER_HAVE_ACCEPTED,
                            recordData({"Ann", "PlayerIA_1", "PlayerIA_2", "PlayerIA_3"})));
        std::optional<Frame> commitment = written();
        ASSERT_TRUE(commitment);
        EXPECT_EQ(commitment->name, msg::DEAL_COMMIT);
        EXPECT_EQ(commitment->data.size(), 32U);
        commitments.insert(commitment->data);
    }
    EXPECT_EQ(commitments.size(), 2U);
}

// A guest reveals its bytes only once every human has committed: here
// after Cid's commitment, not after the owner's alone.
TEST_F(Table, AGuestRevealsOnceEveryoneHasCommitted) {
    seat("Bob", {"Ann", "Bob", "PlayerIA_1", "Cid"});
    ASSERT_TRUE(
        deliver(msg::DEAL_COMMIT, bytes(engine::FairDeal::commitment(secretOf("Ann"))), "Ann"));
    ASSERT_EQ(online().startGame(-1, false), 3);
    ASSERT_TRUE(deliver(msg::ASSIGN_CARDS, cardsData(suitCards(1)), "Ann"));
    std::optional<Frame> frame = written();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->name, msg::RECEVED_CARDS);
    ASSERT_TRUE(
        deliver(msg::DEAL_COMMIT, bytes(engine::FairDeal::commitment(secretOf("Cid"))), "Cid"));
    frame = written();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->name, msg::DEAL_REVEAL);
    EXPECT_EQ(frame->data, bytes(secretOf("Bob")));
}

// No fair deal, no hand: bytes that do not match their commitment, and
// commitments that never come, end the set-up with a warning.
TEST_F(Table, AWrongOrMissingRevealEndsTheSetUp) {
    const std::array<std::string, 4> names{"Ann", "PlayerIA_1", "Cid", "PlayerIA_2"};
    for (const bool wrong : {true, false}) {
        SCOPED_TRACE(wrong ? "wrong bytes" : "nothing comes");
        seat("Ann", names);
        ASSERT_EQ(online().startGame(-1, false), 0);
        client->noticeNames();
        std::vector<std::string> notices;
        if (wrong) {
            ASSERT_TRUE(deliver(msg::DEAL_COMMIT,
                                bytes(engine::FairDeal::commitment(secretOf("Cid"))), "Cid"));
            ASSERT_TRUE(deliver(msg::DEAL_REVEAL, bytes(secretOf("Xavier")), "Cid"));
            notices = client->noticeNames();
        } else {
            online().step(engine::OnLine::AgreementLimit / 2);
            EXPECT_TRUE(client->controller.take().empty());
            online().step(engine::OnLine::AgreementLimit / 2);
            for (const auto& notice : client->controller.take()) {
                notices.push_back(notice.first);
            }
        }
        EXPECT_EQ(std::count(notices.begin(), notices.end(), msg::WARNING), 1);
        EXPECT_TRUE(online().getPlayer(0)->hand.empty());
    }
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
        ASSERT_NO_FATAL_FAILURE(ownerDeals({"Ann", "PlayerIA_1", "Cid", "Dan"}));
        for (int i = 0; i < 3; ++i) {
            online().step(3000.0f);
            ASSERT_TRUE(deliver(msg::INFO, textData("wait")));
        }
        EXPECT_EQ(computer->hand.size(), 10U);
        const CardVector dealt = computer->hand;

        std::optional<Frame> move = seatOneLeads(*computer);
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

// In the window the owner's computer seats decide on workers: the decision starts with the
// seat's turn, before every seat has its cards, and the card announced is the one decided at
// once.
TEST_F(Table, TheOwnersComputerSeatDecidesOnAWorkerAndPlaysTheSameCard) {
    const std::array<std::string, 4> names = {"Ann", "PlayerIA_1", "Cid", "Dan"};
    std::array<std::string, 2> moves;
    for (const bool onWorkers : {false, true}) {
        SCOPED_TRACE(onWorkers ? "on a worker" : "at once");
        seat("Ann", names, engine::ComputerLevel::Normal, onWorkers);
        auto* computer = dynamic_cast<engine::ComputerPlayer*>(online().getPlayer(1));
        ASSERT_TRUE(computer);
        ASSERT_NO_FATAL_FAILURE(ownerDeals(names));
        EXPECT_EQ(computer->deciding(), onWorkers);
        std::optional<Frame> move = seatOneLeads(*computer);
        ASSERT_TRUE(move);
        EXPECT_EQ(move->name, msg::CARD_CHOICED);
        moves[onWorkers ? 1 : 0] = move->data;
    }
    EXPECT_FALSE(moves[0].empty());
    EXPECT_EQ(moves[1], moves[0]);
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

// From the second hand on, the owner's hand may come before this program has
// started the hand: it is still sorted in the order the start sets, whether
// it comes before or after the start.
TEST_F(Table, AGuestsHandTakesTheOrderOfEveryLaterHand) {
    const std::array<std::string, 4> names{"Ann", "Bob", "PlayerIA_1", "Cid"};
    seat("Bob", names);
    CardVector dealt = suitCards(2);
    std::reverse(dealt.begin(), dealt.end());
    CardVector falling = suitCards(2);
    std::reverse(falling.begin(), falling.end());
    struct Case {
        int hand;
        bool handFirst;
        bool decreasing;
        CardVector expected;
    };
    const Case cases[] = {
        {2, true, false, suitCards(2)},
        {2, false, false, suitCards(2)},
        {3, true, false, suitCards(2)},
        {3, true, true, falling},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("hand " + std::to_string(c.hand) + (c.handFirst ? ", hand first" : ""));
        for (int hand = 1; hand < c.hand; ++hand) {
            nextEngine();
        }
        ASSERT_TRUE(deliver(msg::USER_HAVE_ACCEPTED, recordData(names)));
        expectCommitment();
        if (c.handFirst) {
            ASSERT_TRUE(deliver(msg::ASSIGN_CARDS, cardsData(dealt), "Ann"));
        }
        ASSERT_EQ(online().startGame(c.hand % 4, c.decreasing), c.hand % 4);
        if (!c.handFirst) {
            ASSERT_TRUE(deliver(msg::ASSIGN_CARDS, cardsData(dealt), "Ann"));
        }
        EXPECT_EQ(online().getPlayer(0)->hand, c.expected);
        std::optional<Frame> received = written();
        ASSERT_TRUE(received);
        EXPECT_EQ(received->name, msg::RECEVED_CARDS);
    }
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

// Bob, at seat 1 and first to play, leaves Ann's table. Ann's program is
// told and plays his seat on with a computer player of the level set, which
// holds Bob's cards, from his next card on: a move Bob made before he left
// is played as it came; else the computer plays at once, as Bob. Cards dealt
// to Bob and not yet acknowledged are acknowledged for him.
TEST_F(Table, TheOwnerPlaysOnForAGuestWhoLeft) {
    getLangFile().set(langkey::leaverSeat, langkey::leaverSeat);
    const std::array<std::string, 4> names{"Ann", "Bob", "PlayerIA_1", "Dan"};
    enum class When { BeforeAllHadCards, AtHisTurn, AfterHisMove };
    for (const When when : {When::BeforeAllHadCards, When::AtHisTurn, When::AfterHisMove}) {
        SCOPED_TRACE(static_cast<int>(when));
        const bool moved = when == When::AfterHisMove;
        seat("Ann", names, engine::ComputerLevel::Expert);
        ASSERT_EQ(online().startGame(-1, false), 0);
        othersAgree(names);
        for (int i = 0; i < 4; ++i) {
            ASSERT_TRUE(written());
        }
        if (when == When::BeforeAllHadCards) {
            ASSERT_TRUE(deliver(msg::SEAT_TAKEN_OVER, "", "Bob"));
            std::optional<Frame> received = written();
            ASSERT_TRUE(received);
            EXPECT_EQ(received->name, msg::RECEVED_CARDS);
            EXPECT_EQ(received->from, "Bob");
        }
        ASSERT_TRUE(deliver(msg::ALL_USER_HAVE_CARDS));
        const CardVector dealt = online().knownDeal().value()[1];
        if (moved) {
            ASSERT_TRUE(deliver(msg::CARD_CHOICED, cardsData({dealt[4]}), "Bob"));
        }
        if (when != When::BeforeAllHadCards) {
            ASSERT_TRUE(deliver(msg::SEAT_TAKEN_OVER, "", "Bob"));
        }
        const std::vector<std::string> notices = client->noticeNames();
        EXPECT_EQ(std::count(notices.begin(), notices.end(), msg::INFO), 1);
        ASSERT_TRUE(stepUntil(
            online(), [&] { return online().getTable().size() == 1; }, 500.0f));

        auto* computer = dynamic_cast<engine::PlayerExpert*>(online().getPlayer(1));
        ASSERT_TRUE(computer) << "no computer player in Bob's seat";
        EXPECT_EQ(computer->name, "Bob");
        EXPECT_EQ(online().shownName(1), "Bob (computer)");
        EXPECT_EQ(online().shownName(3), "Dan");
        const Card played = online().getTable().front();
        if (moved) {
            EXPECT_EQ(played, dealt[4]);
        } else {
            std::optional<Frame> move = written();
            ASSERT_TRUE(move);
            EXPECT_EQ(move->name, msg::CARD_CHOICED);
            EXPECT_EQ(move->from, "Bob");
            EXPECT_EQ(move->target, "Bob");
            EXPECT_EQ(move->data, cardsData({played}));
        }
        CardVector rest = dealt;
        engine::Types::removeCards(rest, {played});
        EXPECT_EQ(rest.size(), 9U);
        EXPECT_EQ(computer->hand, rest);
        EXPECT_EQ(online().getCurrentSeat(), 2);
    }
}

// Bob's program is two moves behind when the owner leaves: Cid's move and
// the computer seat's are in their proxies. Both are played, as they came,
// before the controller hears that the table ended.
TEST_F(Table, AGuestPlaysOutTheMovesItHasBeforeTheTableEnds) {
    getLangFile().set(langkey::leftTheTable, langkey::leftTheTable);
    const std::array<std::string, 4> names{"Ann", "Cid", "PlayerIA_1", "Bob"};
    seat("Bob", names);
    othersAgree(names);
    ASSERT_TRUE(written());
    ASSERT_EQ(online().startGame(-1, false), 1);
    ASSERT_TRUE(deliver(msg::ASSIGN_CARDS, cardsData(suitCards(2)), "Ann"));
    ASSERT_TRUE(written());
    ASSERT_TRUE(deliver(msg::ALL_USER_HAVE_CARDS));
    ASSERT_TRUE(deliver(msg::CARD_CHOICED, cardsData({Card(0, 3)}), "Cid"));
    ASSERT_TRUE(deliver(msg::CARD_CHOICED, cardsData({Card(1, 5)}), "PlayerIA_1"));
    ASSERT_TRUE(deliver(msg::USER_HAVE_EXITED, "", "Ann"));
    EXPECT_TRUE(online().hasTableEnded());
    EXPECT_TRUE(online().getTable().empty());

    const std::optional<std::string> told = client->stepForNotice(msg::TABLE_ENDED, 500.0f);
    ASSERT_TRUE(told);
    EXPECT_EQ(*told, textData("Ann left the table."));
    const CardVector played{Card(0, 3), Card(1, 5)};
    EXPECT_TRUE(engine::Types::sameCards(online().getTable(), played));
    EXPECT_EQ(online().getCurrentSeat(), 0);
}

// A guest's program shows the seat of another guest who left as the computer's: the owner's
// program plays it from then on.
TEST_F(Table, AGuestShowsTheSeatOfAnotherWhoLeftAsTheComputers) {
    getLangFile().set(langkey::leaverSeat, langkey::leaverSeat);
    getLangFile().set(langkey::computerSeat, langkey::computerSeat);
    const std::array<std::string, 4> names{"Ann", "Cid", "PlayerIA_1", "Bob"};
    seat("Bob", names);
    othersAgree(names);
    ASSERT_TRUE(deliver(msg::SEAT_TAKEN_OVER, "", "Cid"));
    for (int seat = 1; seat < engine::SeatCount; ++seat) {
        const std::string& name = online().getPlayer(seat)->name;
        EXPECT_EQ(online().shownName(seat), name == "Cid"   ? "Cid (computer)"
                                            : name == "Ann" ? "Ann"
                                                            : "Computer " + std::to_string(seat))
            << name;
    }
}

// Bob goes before his bytes came: no fair deal can be made without them, so
// Ann's program stops the table ("CONTINUE_GAME" 0) instead of dealing, and
// its controller hears that the table ended.
TEST_F(Table, AGuestGoneBeforeTheDealEndsTheTable) {
    getLangFile().set(langkey::leftTheTable, langkey::leftTheTable);
    awaitBobsBytes();
    ASSERT_TRUE(deliver(msg::SEAT_TAKEN_OVER, "", "Bob"));
    std::optional<Frame> stop = written();
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->name, msg::CONTINUE_GAME);
    EXPECT_EQ(stop->data, intData(0));
    EXPECT_TRUE(online().hasTableEnded());
    EXPECT_TRUE(online().getPlayer(0)->hand.empty()) << "dealt without Bob's bytes";
    const auto told =
        std::make_pair(std::string(msg::TABLE_ENDED), textData("Bob left the table."));
    EXPECT_EQ(std::count(client->notices.begin(), client->notices.end(), told), 1);
}

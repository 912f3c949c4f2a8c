/*
 * Tests of the online client, driven through a scripted server end. The Lobby fixture holds a
 * client logged in as "Ann" and pushes framed messages to it. Each test then checks three things:
 * which notices reach the controller, how seats are filled from table records, and which messages
 * are dropped with a log line. The standalone tests build an OnLine against a loopback listener to
 * check name registration, failed init, the mailbox bounds under a flood and the network time
 * limit. Translations are set equal to their keys first, so each notice text can be compared word
 * for word.
 */
#include "net/OnLine.h"

#include "engine/PlayerIA.h"
#include "net/PlayerOnLine.h"
#include "proto/Catalogue.h"
#include "support/Config.h"
#include "tests/net/GameServerPeer.h"
#include "tests/net/ShortTimeLimit.h"
#include "tests/support/CapturedLog.h"

#include "support/LangKeys.h"

#include <gtest/gtest.h>

using namespace servertest;
using engine::Card;
using engine::CardVector;
using engine::OnLine;

namespace {

// Translations equal to their keys, so the notices' texts can be read.
void useKeysAsTexts() {
    // Both the literal fragments and the langkey constants become their own translations, so an
    // assembled text reads back exactly as the fragments join, e.g. "The user " + "Bob" + " has
    // refused the invitation".
    for (const char* key :
         {"The user ", " has refused the invitation", " is gone out from the game",
          "error returned from server: ", "interrupted connection ERR: ",
          "the server closed the connection", "The server described a table that cannot be played",
          langkey::leftTheTable, langkey::computerPlaysFor}) {
        getLangFile().set(key, key);
    }
}

// The members are built in declaration order, so the log capture exists before the client connects
// and outlives it; anything the client logs while setting up or shutting down is captured.
class Lobby : public testing::Test {
protected:
    void SetUp() override {
        useKeysAsTexts();
        // A client that failed to connect or register stops the test here, before any delivery is
        // attempted.
        ASSERT_TRUE(client.ready);
    }

    OnLine& online() { return *client.online; }
    // Every frame is addressed to "Ann", the logged-in user. The sender defaults to "server", and
    // tests pass another sender where the handler reads it, as in a refusal that names who
    // refused.
    bool deliver(const std::string& name, const std::string& data = "",
                 const std::string& from = "server") {
        return client.deliver({name, from, "Ann", data});
    }

    CapturedLog log;
    OnLineClient client{"Ann"};
};

// A PlayerOnLine is the local proxy of a seat played elsewhere; a null seat gives false.
bool isProxy(engine::Player* player) {
    return dynamic_cast<engine::PlayerOnLine*>(player) != nullptr;
}

// A PlayerIA is a computer player run by this program, as opposed to a proxy of a remote one.
bool isComputer(engine::Player* player) {
    return dynamic_cast<engine::PlayerIA*>(player) != nullptr;
}

} // namespace

TEST_F(Lobby, UserListNamesTheUsersThatMayBeInvited) {
    struct Case {
        std::string text;
        std::list<std::string> free;
    };
    // Each line reads name=flag and only a flag of exactly "1" excludes the name. In the first
    // case, B is excluded and C is lost with its missing line feed, which leaves only A.
    const Case cases[] = {
        {"A=0\nB=1\nC=0", {"A"}},        // a last line without its line feed is not read
        {"bare\n1\n", {"bare"}},         // a line without "=" is its own value
        {"x=\n=1\ny=1=2\n", {"x", "y"}}, // only the exact value "1" is unavailable
        {"", {}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(deliver(msg::UPDATE_LIST, textData(c.text)));
        EXPECT_EQ(online().getFreeUsers(), c.free) << c.text;
        // The raw text is kept whole, including a last line that was not parsed.
        EXPECT_EQ(online().userListText, c.text);
    }
}

TEST_F(Lobby, NoticesReachTheControllerWithTheirData) {
    ASSERT_TRUE(deliver(msg::ASKING, intData(2)));
    ASSERT_TRUE(deliver(msg::ASKING_EXP, "", "Bob"));
    // recordData takes the four seat names, then the offered seat and the invited name, both of
    // which the record carries along.
    const std::string record = recordData({"Bob", "", "", ""}, 2, "Ann");
    ASSERT_TRUE(deliver(msg::ASK_USER, record, "Bob"));
    // Although the frame is INFO, its text reaches the controller behind the "error returned from
    // server: " prefix.
    ASSERT_TRUE(deliver(msg::INFO, textData("maintenance"), "srv"));
    // One notice per delivery, in arrival order; the ASKING_EXP notice is checked only by its
    // name.
    ASSERT_EQ(client.notices.size(), 4U);
    EXPECT_EQ(client.notices[0], std::make_pair(std::string(msg::ASKING), intData(2)));
    EXPECT_EQ(client.notices[1].first, msg::ASKING_EXP);
    EXPECT_EQ(client.notices[2], std::make_pair(std::string(msg::ASK_USER), record));
    EXPECT_EQ(client.notices[3],
              std::make_pair(std::string(msg::INFO),
                             textData("error returned from server: maintenance")));
}

TEST_F(Lobby, RejectionTellsWhoRefusedOnlyWhenItCarriesTheRecord) {
    ASSERT_TRUE(deliver(msg::USER_HAVE_REJECTED, "", "Bob"));
    // noticeNames also empties client.notices, so the next size check counts only what the second
    // delivery produced.
    EXPECT_EQ(client.noticeNames(), std::vector<std::string>{msg::USER_HAVE_REJECTED});

    // With a record attached, an INFO naming the sender comes first, followed by the rejection
    // itself.
    ASSERT_TRUE(deliver(msg::USER_HAVE_REJECTED, recordData({"Ann", "", "", ""}, 1, "Bob"), "Bob"));
    ASSERT_EQ(client.notices.size(), 2U);
    EXPECT_EQ(client.notices[0],
              std::make_pair(std::string(msg::INFO),
                             textData("The user Bob has refused the invitation")));
    EXPECT_EQ(client.notices[1].first, msg::USER_HAVE_REJECTED);
}

// Before a hand, nothing is left to play: the controller is told at once,
// and the connection stays.
TEST_F(Lobby, AUserLeavingEndsTheTable) {
    // The departure is turned into TABLE_ENDED with a text naming the sender; the user's own
    // connection is not closed.
    ASSERT_TRUE(deliver(msg::USER_HAVE_EXITED, "", "Bob"));
    ASSERT_EQ(client.notices.size(), 1U);
    EXPECT_EQ(client.notices[0],
              std::make_pair(std::string(msg::TABLE_ENDED), textData("Bob left the table.")));
    EXPECT_TRUE(online().hasTableEnded());
    EXPECT_TRUE(online().isRunning());
}

// The local user at index 2 of the inviter's record: local seat i is entry
// (2 + i) mod 4.
TEST_F(Lobby, GuestSeatsEveryOtherPlayerAsAProxy) {
    // With Ann at entry 2: seat 1 is entry 3 (empty, so no player), seat 2 is entry 0 (Bob) and
    // seat 3 is entry 1 (PlayerIA_1). A guest does not run computer seats, so the computer seat is
    // also a proxy.
    ASSERT_TRUE(deliver(msg::USER_HAVE_ACCEPTED, recordData({"Bob", "PlayerIA_1", "Ann", ""})));
    EXPECT_EQ(online().getPlayer(1), nullptr);
    ASSERT_TRUE(isProxy(online().getPlayer(2)));
    EXPECT_EQ(online().getPlayer(2)->name, "Bob");
    ASSERT_TRUE(isProxy(online().getPlayer(3)));
    EXPECT_EQ(online().getPlayer(3)->name, "PlayerIA_1");
    EXPECT_EQ(client.noticeNames(), std::vector<std::string>{msg::USER_HAVE_ACCEPTED});
}

// Ann at entry 0 owns the table, so local seat i is entry i. Her computer seat is run here, the
// person at seat 2 gets a proxy and the empty seat 3 stays null.
TEST_F(Lobby, OwnerRunsItsComputerSeatsAndStartsWhenTheTableIsFull) {
    ASSERT_TRUE(deliver(msg::USER_HAVE_ACCEPTED, recordData({"Ann", "PlayerIA_1", "Cid", ""})));
    ASSERT_TRUE(isComputer(online().getPlayer(1)));
    EXPECT_EQ(online().getPlayer(1)->name, "PlayerIA_1");
    ASSERT_TRUE(isProxy(online().getPlayer(2)));
    EXPECT_EQ(online().getPlayer(3), nullptr);
    EXPECT_EQ(client.noticeNames(), std::vector<std::string>{msg::USER_HAVE_ACCEPTED});

    const auto full = std::array<std::string, 4>{"Ann", "PlayerIA_1", "Cid", "Dan"};
    // The record that fills the last seat adds START_GAME_ONLINE right after the acceptance
    // notice.
    ASSERT_TRUE(deliver(msg::USER_HAVE_ACCEPTED, recordData(full)));
    EXPECT_EQ(online().getPlayer(3)->name, "Dan");
    EXPECT_EQ(client.noticeNames(),
              (std::vector<std::string>{msg::USER_HAVE_ACCEPTED, msg::START_GAME_ONLINE}));
    // The table as seated is kept in the invitation, and the next test shows it is what later
    // invitations are built from.
    EXPECT_EQ(online().invitation.seatNames, full);

    // A record that completes nothing does not start the game again.
    ASSERT_TRUE(deliver(msg::USER_HAVE_ACCEPTED, recordData(full)));
    EXPECT_EQ(client.noticeNames(), std::vector<std::string>{msg::USER_HAVE_ACCEPTED});
}

TEST_F(Lobby, InvitationCarriesTheTableAsTheInviterSeesIt) {
    ASSERT_TRUE(deliver(msg::USER_HAVE_ACCEPTED, recordData({"Ann", "", "Cid", ""})));
    // Seat 3 is the seat being offered and "PlayerIA" the name invited; the record sent is the
    // table accepted above, with both attached.
    ASSERT_TRUE(online().askUserToTheServer("PlayerIA", 3));
    std::optional<Frame> frame = client.server.read();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->name, msg::ASK_USER);
    EXPECT_EQ(frame->from, "Ann");
    // The request is addressed back to Ann herself rather than to the invitee.
    EXPECT_EQ(frame->target, "Ann");
    EXPECT_EQ(frame->data, recordData({"Ann", "", "Cid", ""}, 3, "PlayerIA"));
}

TEST_F(Lobby, CloseEndsTheReaderWithoutAWarning) {
    // The frame comes from the server end directly, not through deliver, because the reader ends
    // on it and nothing would follow.
    ASSERT_TRUE(client.server.send({msg::CLOSE, "server", "Ann", "bye"}));
    // waitForReader returns once the reader thread has stopped, so running and the notices can be
    // read without racing it.
    online().waitForReader();
    EXPECT_FALSE(online().running);
    EXPECT_TRUE(client.controller.take().empty());
}

// The warning ends with why: the server closing, or the system's reason for a
// connection broken under it.
TEST_F(Lobby, ADroppedConnectionIsReportedWithItsReason) {
    // A plain close by the server is reported in words of the program's own, appended after the
    // "ERR: " prefix.
    client.server.sock.close();
    online().waitForReader();
    auto notices = client.controller.take();
    ASSERT_EQ(notices.size(), 1U);
    EXPECT_EQ(notices[0].first, msg::WARNING);
    EXPECT_EQ(notices[0].second,
              textData("interrupted connection ERR: the server closed the connection"));
}

TEST_F(Lobby, AResetConnectionIsReportedWithTheSystemsReason) {
    // A reset is reported with the system's wording rather than the fixed text used for a plain
    // close.
    client.server.sock.reset();
    online().waitForReader();
    auto notices = client.controller.take();
    ASSERT_EQ(notices.size(), 1U);
    EXPECT_EQ(notices[0].second, textData("interrupted connection ERR: connection reset by peer"));
}

TEST(OnLine, NameAnswers) {
    CapturedLog log;
    struct Case {
        const char* answer;
        int result;
        const char* logged;
        const char* reason = "";
    };
    // OK gives 1 and NAME_EXIST gives 0; every other answer gives -1. ERROR must stand alone or be
    // followed by a space, so "ERRORS" is just an unknown answer, and unknown answers are not
    // logged. Only text after "ERROR " becomes the refusal reason.
    const Case cases[] = {
        {"OK\r\n", 1, nullptr},
        {"NAME_EXIST\r\n", 0, nullptr},
        {"ERROR\r\n", -1, "Error returned from server"},
        {"ERROR server full\r\n", -1, "Error returned from server: server full", "server full"},
        {"ERRORS\r\n", -1, nullptr},
        {"WELCOME\r\n", -1, nullptr},
        {"", -1, "Error in connession"}, // the server closes instead
    };
    for (const Case& c : cases) {
        // Each case gets a fresh listener and OnLine, because a second init on one object fails
        // (see the next test but one).
        LoopbackListener listener;
        OnLine online;
        ASSERT_TRUE(online.init("127.0.0.1", listener.port()));
        ServerEnd server(listener.accept());
        server.sendRaw(c.answer);
        if (!*c.answer) {
            server.sock.close();
        }
        // Comparing against the log taken before the call isolates what this one answer logged,
        // since log keeps growing across cases.
        const std::string before = log.text();
        EXPECT_EQ(online.addUserToServer("Ann"), c.result) << c.answer;
        EXPECT_EQ(online.refusalReason(), c.reason) << c.answer;
        const std::string added = log.text().substr(before.size());
        if (c.logged) {
            EXPECT_NE(added.find(c.logged), std::string::npos) << added;
        } else {
            EXPECT_EQ(added, "") << c.answer;
        }
    }
}

TEST(OnLine, ReservedNamesAreRefusedWithoutAsking) {
    LoopbackListener listener;
    auto online = std::make_unique<OnLine>();
    ASSERT_TRUE(online->init("127.0.0.1", listener.port()));
    ServerEnd server(listener.accept());
    // Reserved names are answered 0 locally without writing anything to the server.
    EXPECT_EQ(online->addUserToServer("PLAYER"), 0);
    EXPECT_EQ(online->addUserToServer("PlayerIA"), 0);
    // Destroying the client closes the connection, so the server's receive ends; an empty result
    // proves the two refusals put no bytes on the wire.
    online.reset();
    EXPECT_EQ(server.sock.receive(), "");
}

TEST(OnLine, InitFailsWithoutAServerAndTwice) {
    CapturedLog log;
    UnusedLoopbackPort unused;
    OnLine online;
    EXPECT_FALSE(online.init("127.0.0.1", unused.port()));
    // The message text is checked verbatim as logged, since both the library's log and this test
    // match on it.
    EXPECT_NE(log.text().find("ConnectToHost Error: Indirizzo o Server non attivo"),
              std::string::npos);
    // The failed first init still counts as an initialised socket, so this one is refused before
    // any connect to port 80 is tried.
    EXPECT_FALSE(online.init("127.0.0.1", 80));
    EXPECT_NE(log.text().find("TCPSock are already initializated"), std::string::npos);
    EXPECT_FALSE(online.setPlayer(4, false, "Ann"));
}

TEST_F(Lobby, MalformedMessagesAreDroppedWithAWarning) {
    const std::string record = recordData({"Bob", "", "", ""}, 2, "Ann");
    CardVector nine = suitCards(0);
    nine.pop_back();
    CardVector twice = suitCards(0);
    twice.back() = twice.front();
    CardVector outside = suitCards(0);
    outside.back() = Card(0, 10);
    struct Case {
        const char* what;
        std::string name;
        std::string data;
    };
    // Records are 1504 bytes, so the first two cases are one byte short and one byte long. The
    // hands start from suitCards, ten cards: one loses a card, one repeats its first card and one
    // holds value 10. The short move is cut below the size of one card.
    const Case cases[] = {
        {"short record", msg::ASK_USER, record.substr(0, 1503)},
        {"long record", msg::USER_HAVE_ACCEPTED, record + "x"},
        {"offered seat 7", msg::ASK_USER, recordData({"Bob", "", "", ""}, 7, "Ann")},
        {"offered seat 0", msg::ASK_USER, recordData({"Bob", "", "", ""}, 0, "Ann")},
        {"rejection of 10 bytes", msg::USER_HAVE_REJECTED, "0123456789"},
        {"short int", msg::ASKING, intData(2).substr(0, 3)},
        {"text without NUL", msg::UPDATE_LIST, "A=0\n"},
        {"error without NUL", msg::ERROR, "boom"},
        {"empty warning", msg::WARNING, ""},
        {"hand of nine", msg::ASSIGN_CARDS, cardsData(nine)},
        {"hand with a card twice", msg::ASSIGN_CARDS, cardsData(twice)},
        {"hand with a card outside the deck", msg::ASSIGN_CARDS, cardsData(outside)},
        {"short move", msg::CARD_CHOICED, cardsData({Card(0, 1)}).substr(0, 7)},
        {"move outside the deck", msg::CARD_CHOICED, cardsData({Card(-1, -1)})},
    };
    for (const Case& c : cases) {
        // The search for "dropped" starts past the old log size, so a warning from an earlier case
        // cannot satisfy this one.
        const size_t before = log.text().size();
        ASSERT_TRUE(deliver(c.name, c.data)) << c.what;
        EXPECT_EQ(client.noticeNames(), std::vector<std::string>()) << c.what;
        EXPECT_NE(log.text().find("dropped", before), std::string::npos) << c.what;
    }
    // After all the drops, the user's hand is still empty and no other seat was filled.
    EXPECT_TRUE(online().getPlayer(0)->hand.empty());
    for (int seat = 1; seat < 4; ++seat) {
        EXPECT_EQ(online().getPlayer(seat), nullptr);
    }
}

// A record the table cannot be played from ends the set-up with a warning
// instead of leaving the program waiting; nothing is seated from it.
TEST_F(Lobby, AnImpossibleRecordEndsTheSetUpWithAWarning) {
    struct Case {
        const char* what;
        std::string record;
    };
    // Each record breaks a seating rule: an offered seat outside 1–3, this user missing or seated
    // twice, another name repeated, an empty owner entry, or a seat naming the user's own bus
    // object or the controller.
    const Case cases[] = {
        {"offered seat -1", recordData({"Ann", "Bob", "", ""}, -1)},
        {"offered seat 0", recordData({"Ann", "Bob", "", ""}, 0)},
        {"offered seat 4", recordData({"Ann", "Bob", "", ""}, 4)},
        {"without this user", recordData({"Bob", "Cid", "", ""})},
        {"this user twice", recordData({"Bob", "Ann", "Ann", ""})},
        {"another name twice", recordData({"Bob", "Cid", "Ann", "Cid"})},
        {"no owner", recordData({"", "Bob", "Ann", ""})},
        {"the user's own player", recordData({"Ann", "Ann_", "", ""})},
        {"the controller", recordData({"Ann", "MainGame", "", ""})},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(deliver(msg::USER_HAVE_ACCEPTED, c.record)) << c.what;
        EXPECT_EQ(
            client.notices,
            (std::vector<std::pair<std::string, std::string>>{
                {msg::WARNING, textData("The server described a table that cannot be played")}}))
            << c.what;
        // Clearing the notices by hand keeps each case's comparison to the warning it produced.
        client.notices.clear();
        for (int seat = 1; seat < 4; ++seat) {
            EXPECT_EQ(online().getPlayer(seat), nullptr) << c.what;
        }
    }
    // A seat already filled keeps its player.
    ASSERT_TRUE(deliver(msg::USER_HAVE_ACCEPTED, recordData({"Ann", "Bob", "", ""})));
    EXPECT_EQ(client.noticeNames(), std::vector<std::string>{msg::USER_HAVE_ACCEPTED});
    // Ann owns the table here, so seat i is entry i; Cid would replace Bob at seat 1. The whole
    // record is refused, so Dan is not seated at seat 2 either.
    ASSERT_TRUE(deliver(msg::USER_HAVE_ACCEPTED, recordData({"Ann", "Cid", "Dan", ""}, 2)));
    EXPECT_EQ(client.noticeNames(), std::vector<std::string>{msg::WARNING});
    EXPECT_EQ(online().getPlayer(1)->name, "Bob");
    EXPECT_EQ(online().getPlayer(2), nullptr);
}

// Only remote objects take messages from the server: neither the controller
// nor the user's player can be reached through the connection.
TEST_F(Lobby, MessagesToLocalObjectsAreDropped) {
    // The user's player is also a mailbox object on the message bus, named with the user's name
    // plus "_".
    auto* userMailbox = dynamic_cast<msg::Obj*>(online().getPlayer(0));
    ASSERT_NE(userMailbox, nullptr);
    ASSERT_EQ(userMailbox->getName(), "Ann_");
    // Both frames bypass deliver; the INFO delivered after them acts as a marker that the reader
    // has already handled them, since frames are read in order.
    client.server.send({msg::SELECT_COMBINATION, "srv", msg::MAIN_GAME, std::string(24, '\x7f')});
    client.server.send({msg::CARD_CHOICED, "srv", "Ann_", intData(0)});
    ASSERT_TRUE(deliver(msg::INFO, textData("after")));
    EXPECT_EQ(client.noticeNames(), std::vector<std::string>{msg::INFO});
    EXPECT_EQ(userMailbox->getMessage(), nullptr);
    EXPECT_NE(log.text().find("addressed to a local object"), std::string::npos);
}

// A flood fills the user's mailbox up to its bounds and no further.
TEST(OnLine, AFloodStaysWithinTheMailboxBounds) {
    CapturedLog log;
    struct Case {
        size_t count;
        size_t bytes;
        size_t kept;
    };
    // The first case trips the count limit with 100000 frames with empty data. The second trips
    // the byte limit: 1000 frames of 256 KiB fit only NETWORK_MAX_BYTES / 262144 of them, rounded
    // down.
    const Case cases[] = {
        {100000, 0, msg::Obj::NETWORK_MAX_MESSAGES},
        {1000, 256 * 1024, msg::Obj::NETWORK_MAX_BYTES / (256 * 1024)},
    };
    for (const Case& c : cases) {
        OnLineClient client("Ann");
        ASSERT_TRUE(client.ready);
        const std::string one =
            frameBytes({msg::ASKING_WAIT, "srv", "Ann", std::string(c.bytes, 'f')});
        // The writer runs on its own thread so the main thread can wait on the reader while the
        // bytes pour in. The frames are batched into bursts of just over 4 MiB, and the closing
        // CLOSE is what lets the reader finish.
        std::thread flood([&] {
            std::string burst;
            for (size_t i = 0; i < c.count; ++i) {
                burst += one;
                if (burst.size() > (1 << 22) || i + 1 == c.count) {
                    client.server.sendRaw(burst);
                    burst.clear();
                }
            }
            client.server.send({msg::CLOSE, "srv", "Ann", ""});
        });
        client.online->waitForReader();
        flood.join();
        size_t kept = 0;
        // Draining the mailbox counts what the reader kept once it stopped.
        while (client.online->getMessage()) {
            ++kept;
        }
        EXPECT_EQ(kept, c.kept);
    }
    // A single check after both cases: at least one of them logged the full mailbox.
    EXPECT_NE(log.text().find("the mailbox is full"), std::string::npos);
}

// A server that stops reading while the program writes: the write gives up
// at the time limit and the game ends with the lost connection.
TEST(OnLine, AServerThatStopsReadingEndsTheGame) {
    // With a 200 ms limit the write gives up quickly once the server's unread data fills the
    // socket buffers.
    ShortTimeLimit limit;
    CapturedLog log;
    OnLineClient client("Ann");
    ASSERT_TRUE(client.ready);
    bool posted = true;
    // Each invitation writes one frame that the server never reads; the loop stops at the first
    // write reported as failed, and 100000 bounds it if none ever fails.
    for (int i = 0; i < 100000 && posted; ++i) {
        posted = client.online->askUserToTheServer("Bob", 1);
    }
    EXPECT_FALSE(posted);
    client.online->waitForReader();
    auto notices = client.controller.take();
    ASSERT_EQ(notices.size(), 1U);
    // The lost connection reaches the controller as a single WARNING, after the failed write has
    // also ended the reader.
    EXPECT_EQ(notices[0].first, msg::WARNING);
}

TEST(OnLine, NameRegistrationGivesUpOnASilentServer) {
    ShortTimeLimit limit;
    CapturedLog log;
    LoopbackListener listener;
    OnLine online;
    ASSERT_TRUE(online.init("127.0.0.1", listener.port()));
    ServerEnd server(listener.accept());
    // The server accepts and never answers; after the time limit the result is -1, logged like a
    // connection that closed.
    EXPECT_EQ(online.addUserToServer("Ann"), -1);
    EXPECT_NE(log.text().find("Error in connession"), std::string::npos);
}

// A person reads the user's registered name, without the suffix of its player
// on the bus, and a computer seat by its seat.
TEST_F(Lobby, SeatsShowTheUsersNameAndComputersByTheirSeat) {
    getLangFile().set("Computer %1", "Computer %1");
    // The 7 in the computer's name has no effect on its label, which comes from seat 1.
    ASSERT_TRUE(deliver(msg::USER_HAVE_ACCEPTED, recordData({"Ann", "PlayerIA_7", "Cid", ""})));
    // The player object keeps the bus name with its "_" suffix, while shownName drops it.
    EXPECT_EQ(online().getPlayer(0)->name, "Ann_");
    const std::string shown[] = {"Ann", "Computer 1", "Cid", ""};
    for (int seat = 0; seat < 4; ++seat) {
        EXPECT_EQ(online().shownName(seat), shown[seat]) << seat;
    }
}

// The game server's protocol, spoken by raw loopback clients.
#include "tests/server/ServerPeers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace msg;
using engine::Card;
using engine::CardVector;

namespace {

class Lobby : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.started); }

    std::unique_ptr<RawClient> client(const std::string& name) {
        auto raw = std::make_unique<RawClient>(server.game.gamePort());
        EXPECT_TRUE(raw->connected);
        raw->join(name);
        return raw;
    }

    // The owner's invitation to `seat` as the guest receives it.
    static auto asked(RawClient& owner, RawClient& guest, int seat) {
        owner.say(ASK_USER, invitationTo(guest.self, seat).encode());
        return guest.nextGame();
    }
    // `guest` accepts the owner's invitation to `seat`; the record every
    // human at the table receives.
    static Invitation invite(RawClient& owner, RawClient& guest, int seat) {
        auto asked = Lobby::asked(owner, guest, seat);
        EXPECT_TRUE(asked && asked->name == ASK_USER);
        guest.send(USER_HAVE_ACCEPTED, owner.self, guest.self, asked->data);
        return acceptedRecord(owner);
    }
    static Invitation seatComputer(RawClient& owner, int seat) {
        owner.say(ASK_USER, invitationTo(COMPUTER_REQUEST, seat).encode());
        return acceptedRecord(owner);
    }
    static Invitation acceptedRecord(RawClient& reader) {
        auto accepted = reader.nextGame();
        EXPECT_TRUE(accepted && accepted->name == USER_HAVE_ACCEPTED);
        if (!accepted) {
            return {};
        }
        return Invitation::decode(accepted->data.data(), accepted->data.size())
            .value_or(Invitation());
    }
    static void expectGame(RawClient& reader, const std::string& name, const std::string& from) {
        auto frame = reader.nextGame();
        ASSERT_TRUE(frame) << reader.self << " waited for " << name;
        EXPECT_EQ(frame->name, name) << reader.self;
        EXPECT_EQ(frame->from, from) << reader.self << " " << name;
        EXPECT_EQ(frame->target, reader.self) << name;
    }
    // Nothing but the answer to a probe has arrived.
    static void expectNothingElse(RawClient& reader) {
        auto answer = reader.probe();
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->name, ASKING)
            << reader.self << " got " << answer->name << " from " << answer->from;
    }

    RunningServer server;
};

// A table: owner A at 0, computer seats at 1 and 3, guest B at 2.
class AtTable : public Lobby {
protected:
    void SetUp() override {
        Lobby::SetUp();
        owner = client("A");
        guest = client("B");
        computer1 = seatComputer(*owner, 1).seatNames[1];
        invite(*owner, *guest, 2);
        acceptedRecord(*guest);
        Invitation full = seatComputer(*owner, 3);
        EXPECT_EQ(acceptedRecord(*guest), full);
        computer3 = full.seatNames[3];
        ASSERT_TRUE(computer1.starts_with(COMPUTER_PREFIX));
        ASSERT_TRUE(computer3.starts_with(COMPUTER_PREFIX));
        ASSERT_NE(computer1, computer3);
    }
    void allCardsReceived() {
        owner->say(RECEVED_CARDS);
        owner->send(RECEVED_CARDS, computer1, "A");
        owner->send(RECEVED_CARDS, computer3, "A");
        guest->say(RECEVED_CARDS);
        expectGame(*owner, ALL_USER_HAVE_CARDS, server::Lobby::SERVER_NAME);
        expectGame(*guest, ALL_USER_HAVE_CARDS, server::Lobby::SERVER_NAME);
    }

    std::unique_ptr<RawClient> owner;
    std::unique_ptr<RawClient> guest;
    std::string computer1;
    std::string computer3;
};

const CardVector hand = {Card(0, 0), Card(0, 1), Card(0, 2), Card(0, 3), Card(0, 4),
                         Card(0, 5), Card(0, 6), Card(0, 7), Card(0, 8), Card(0, 9)};

} // namespace

TEST_F(Lobby, NamesAreAnsweredByTheirKind) {
    auto taken = client("Taken");
    const struct {
        std::string name;
        const char* answer;
    } cases[] = {
        {std::string(63, 'n'), "OK"},
        {"Mario Rossi", "OK"},
        {"Taken", "NAME_EXIST"},
        {"PlayerIA", "NAME_EXIST"},
        {"PLAYER", "NAME_EXIST"},
        {"MainGame", "NAME_EXIST"},
        {"Taken_", "NAME_EXIST"},
        {"_", "NAME_EXIST"},
        {"", "ERROR"},
        {std::string(64, 'n'), "ERROR"},
        {"tab\there", "ERROR"},
        {"del\x7F", "ERROR"},
        {"PlayerIA_1", "ERROR"},
        {"a=b", "ERROR"},
        {"BrivolaServer", "NAME_EXIST"},
        {"Nicol\xC3\xB2", "OK"},
        {" lead", "ERROR"},
        {"trail ", "ERROR"},
        {"\xC2\xA0nbsp", "ERROR"},
        {"bad\xC3\x28utf8", "ERROR"},
        {"overlong\xC0\xAF", "ERROR"},
        {"cut\xE2\x82", "ERROR"},
        {"next line\xC2\x85", "ERROR"},
        {"surrogate\xED\xA0\x80", "ERROR"},
    };
    for (const auto& c : cases) {
        RawClient raw(server.game.gamePort());
        EXPECT_EQ(raw.registerAs(c.name), c.answer) << c.name;
    }
    // Refused, then another name on the same connection.
    RawClient retry(server.game.gamePort());
    EXPECT_EQ(retry.sendRaw("HELLO\r\n"), true);
    EXPECT_EQ(retry.readLine(), "ERROR");
    EXPECT_EQ(retry.registerAs("Taken"), "NAME_EXIST");
    EXPECT_EQ(retry.registerAs("Other"), "OK");
}

TEST_F(Lobby, ListShowsEveryoneElseAndFollowsChanges) {
    auto a = client("A");
    EXPECT_TRUE(a->awaitList(""));
    auto b = client("B");
    EXPECT_TRUE(b->awaitList("A=0\n"));
    EXPECT_TRUE(a->awaitList("B=0\n"));
    auto c = client("C");
    EXPECT_TRUE(a->awaitList("B=0\nC=0\n"));

    // An invitation in flight makes both ends busy; they come after the
    // available users.
    a->say(ASK_USER, invitationTo("B", 2).encode());
    EXPECT_TRUE(c->awaitList("A=1\nB=1\n"));
    EXPECT_TRUE(a->awaitList("C=0\nB=1\n"));
    a->say(ASKING, encodeInt(ASKING_GIVE_UP));
    EXPECT_TRUE(c->awaitList("A=0\nB=0\n"));

    b.reset();
    EXPECT_TRUE(a->awaitList("C=0\n"));
}

// With more users than the list holds, it names the first ones by name: a
// listed reader sees the others of them, everyone else the same first ones.
TEST(LobbyList, IsCutAfterItsLength) {
    server::ServerOptions options = RunningServer::quiet();
    options.listedUsers = 2;
    RunningServer server(options);
    ASSERT_TRUE(server.started);
    std::vector<std::unique_ptr<RawClient>> users;
    for (const char* name : {"D", "C", "B", "A", "E"}) {
        users.push_back(std::make_unique<RawClient>(server.game.gamePort()));
        users.back()->join(name);
    }
    const std::pair<int, const char*> expected[] = {{0, "A=0\nB=0\n"},
                                                    {1, "A=0\nB=0\n"},
                                                    {2, "A=0\nC=0\n"},
                                                    {3, "B=0\nC=0\n"},
                                                    {4, "A=0\nB=0\n"}};
    for (const auto& [user, list] : expected) {
        EXPECT_TRUE(users[user]->awaitList(list))
            << users[user]->self << " sees " << users[user]->lastList;
    }
}

// Busy users come after the available ones, each part in name order.
TEST_F(Lobby, ListPutsAvailableUsersFirst) {
    auto a = client("A");
    auto b = client("B");
    auto c = client("C");
    auto d = client("D");
    a->say(ASK_USER, invitationTo("B", 1).encode());
    EXPECT_TRUE(d->awaitList("C=0\nA=1\nB=1\n"));
    EXPECT_TRUE(c->awaitList("D=0\nA=1\nB=1\n"));
}

// 300 squatters fill the list, so neither of two users sees the other; they
// invite each other by name all the same.
TEST(LobbySquatters, CannotStopAnInvitationByName) {
    RunningServer server(RunningServer::perAddress(1000, 1000));
    ASSERT_TRUE(server.started);
    std::vector<std::unique_ptr<RawClient>> squatters;
    for (int i = 0; i < 300; ++i) {
        squatters.push_back(std::make_unique<RawClient>(server.game.gamePort()));
        char name[8];
        std::snprintf(name, sizeof name, "!%03d", i);
        squatters.back()->join(name);
    }
    RawClient alice(server.game.gamePort());
    RawClient bob(server.game.gamePort());
    alice.join("alice");
    bob.join("bob");
    auto answer = alice.probe();
    ASSERT_TRUE(answer);
    EXPECT_EQ(alice.lastList.find("bob="), std::string::npos);
    EXPECT_EQ(std::count(alice.lastList.begin(), alice.lastList.end(), '\n'), 256);

    alice.say(ASK_USER, invitationTo("bob", 2).encode());
    auto asked = bob.nextGame();
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->name, ASK_USER);
    EXPECT_EQ(asked->from, "alice");
    bob.send(USER_HAVE_ACCEPTED, "alice", "bob", asked->data);
    auto seated = alice.nextGame();
    ASSERT_TRUE(seated);
    EXPECT_EQ(seated->name, USER_HAVE_ACCEPTED);
    EXPECT_EQ(metric(server.game, "brivola_tables"), 1);
}

// A list for more readers than one turn serves goes out slice by slice; users
// who leave meanwhile start another, and every reader that stays ends with
// the list of those still there.
TEST(LobbyBroadcast, ReachesEveryReaderAcrossSlicesWhileSomeLeave) {
    RunningServer server(RunningServer::perAddress(1000, 1000));
    ASSERT_TRUE(server.started);
    const int count = static_cast<int>(5 * server::Lobby::LIST_SLICE);
    std::vector<std::unique_ptr<RawClient>> users;
    for (int i = 0; i < count; ++i) {
        users.push_back(std::make_unique<RawClient>(server.game.gamePort()));
        char name[8];
        std::snprintf(name, sizeof name, "U%03d", i);
        users.back()->join(name);
    }
    RawClient newcomer(server.game.gamePort());
    newcomer.join("!new");
    for (int i = 0; i < count; i += 7) {
        users[i].reset();
    }
    std::string everyone = "!new=0\n";
    for (const auto& user : users) {
        if (user) {
            everyone += user->self + "=0\n";
        }
    }
    for (const auto& user : users) {
        if (user) {
            std::string expected = everyone;
            expected.erase(expected.find(user->self + "=0\n"), user->self.size() + 3);
            EXPECT_TRUE(user->awaitList(expected)) << user->self << " sees " << user->lastList;
        }
    }
}

TEST_F(Lobby, AskingIsAnsweredByWhetherTheUserMayInvite) {
    auto a = client("A");
    auto b = client("B");
    auto c = client("C");
    auto answer = [](RawClient& raw) {
        auto frame = raw.probe();
        return frame && frame->name == ASKING ? decodeInt(frame->data.data(), frame->data.size())
                                              : std::nullopt;
    };
    EXPECT_EQ(answer(*a), ASKING_MAY_CHOOSE);
    a->say(ASK_USER, invitationTo("B", 1).encode());
    ASSERT_EQ(b->nextGame()->name, ASK_USER);
    EXPECT_EQ(answer(*a), ASKING_GIVE_UP) << "invitation pending";
    EXPECT_EQ(answer(*b), ASKING_GIVE_UP) << "invited";
    b->send(USER_HAVE_ACCEPTED, "A", "B", invitationTo("B", 1).encode());
    acceptedRecord(*a);
    acceptedRecord(*b);
    EXPECT_EQ(answer(*a), ASKING_MAY_CHOOSE) << "owner of a table with free seats";
    EXPECT_EQ(answer(*b), ASKING_GIVE_UP) << "guest";
    EXPECT_EQ(answer(*c), ASKING_MAY_CHOOSE);
    seatComputer(*a, 2);
    acceptedRecord(*b);
    seatComputer(*a, 3);
    acceptedRecord(*b);
    EXPECT_EQ(answer(*a), ASKING_GIVE_UP) << "full table";
}

TEST_F(Lobby, AnAcceptedInvitationSeatsTheGuestForEveryHuman) {
    auto a = client("A");
    auto b = client("B");
    auto c = client("C");
    Invitation record = invite(*a, *b, 2);
    EXPECT_EQ(record.seatNames, (std::array<std::string, 4>{"A", "", "B", ""}));
    EXPECT_EQ(record.targetSeat, 2);
    EXPECT_EQ(acceptedRecord(*b), record);

    // The next guest's invitation already shows the table; both earlier
    // humans hear of the acceptance.
    a->say(ASK_USER, invitationTo("C", 3).encode());
    auto asked = c->nextGame();
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->from, "A");
    auto offered = Invitation::decode(asked->data.data(), asked->data.size());
    ASSERT_TRUE(offered);
    EXPECT_EQ(offered->askedName, "C");
    EXPECT_EQ(offered->seatNames, (std::array<std::string, 4>{"A", "", "B", ""}));
    c->send(USER_HAVE_ACCEPTED, "A", "C", asked->data);
    for (RawClient* human : {a.get(), b.get(), c.get()}) {
        EXPECT_EQ(acceptedRecord(*human).seatNames,
                  (std::array<std::string, 4>{"A", "", "B", "C"}));
    }
}

// A second invitation to a user who is answering one is held until that one
// is answered; a user inviting someone is busy; an unknown name expires at
// once; an invitation withdrawn is ended for its invitee too.
TEST_F(Lobby, RefusedHeldBusyUnknownAndWithdrawnInvitations) {
    auto a = client("A");
    auto b = client("B");
    auto c = client("C");
    auto d = client("D");

    auto asked = Lobby::asked(*a, *b, 1);
    ASSERT_TRUE(asked);
    c->say(ASK_USER, invitationTo("B", 1).encode());
    d->say(ASK_USER, invitationTo("C", 1).encode());
    expectGame(*d, ASKING_WAIT, server::Lobby::SERVER_NAME);
    d->say(ASK_USER, invitationTo("Nobody", 1).encode());
    expectGame(*d, ASKING_EXP, server::Lobby::SERVER_NAME);

    b->send(USER_HAVE_REJECTED, "A", "B", asked->data);
    auto refused = a->nextGame();
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->name, USER_HAVE_REJECTED);
    EXPECT_EQ(refused->from, "B");
    EXPECT_EQ(refused->data.size(), Invitation::RECORD_BYTES);

    // C's invitation, held so far, now comes; C withdraws it: B is told, and a late
    // acceptance seats nobody.
    asked = b->nextGame();
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->name, ASK_USER);
    EXPECT_EQ(asked->from, "C");
    c->say(ASKING, encodeInt(ASKING_GIVE_UP));
    expectGame(*b, INVITATION_ENDED, "C");
    b->send(USER_HAVE_ACCEPTED, "C", "B", asked->data);
    expectNothingElse(*c);
    expectNothingElse(*b);
    expectNothingElse(*a);
}

// Held invitations end when the user they wait for sits down, or when their
// sender gives up first (the user never sees them).
TEST_F(Lobby, HeldInvitationsEndWhenTheirUserIsSeatedOrTheyAreWithdrawn) {
    auto a = client("A");
    auto b = client("B");
    auto first = Lobby::asked(*a, *b, 1);
    ASSERT_TRUE(first);
    auto c = client("C");
    auto d = client("D");
    c->say(ASK_USER, invitationTo("B", 2).encode());
    d->say(ASK_USER, invitationTo("B", 3).encode());
    d->say(ASKING, encodeInt(ASKING_GIVE_UP));
    b->send(USER_HAVE_ACCEPTED, "A", "B", first->data);
    expectGame(*c, ASKING_WAIT, server::Lobby::SERVER_NAME);
    EXPECT_EQ(acceptedRecord(*b).seatNames[1], "B");
    expectNothingElse(*d);
    expectNothingElse(*b);
}

TEST(LobbyTimeout, AnUnansweredInvitationExpires) {
    server::ServerOptions options = RunningServer::quiet();
    options.invitationTimeout = std::chrono::milliseconds(50);
    RunningServer server(options);
    ASSERT_TRUE(server.started);
    RawClient a(server.game.gamePort());
    RawClient b(server.game.gamePort());
    a.join("A");
    b.join("B");
    a.say(ASK_USER, invitationTo("B", 1).encode());
    auto expired = a.nextGame();
    ASSERT_TRUE(expired);
    EXPECT_EQ(expired->name, ASKING_EXP);
    auto asked = b.nextGame();
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->name, ASK_USER);
    auto ended = b.nextGame();
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->name, INVITATION_ENDED);
    EXPECT_EQ(ended->from, "A");
    // Both are free again.
    EXPECT_TRUE(a.awaitList("B=0\n"));
}

TEST_F(AtTable, CardsGoToTheGuestAndEveryoneHearsWhenAllHaveThem) {
    owner->send(ASSIGN_CARDS, "B", "B", encodeHand(hand));
    auto cards = guest->nextGame();
    ASSERT_TRUE(cards);
    EXPECT_EQ(cards->name, ASSIGN_CARDS);
    EXPECT_EQ(cards->from, "B");
    EXPECT_EQ(cards->target, "B");
    EXPECT_EQ(decodeHand(cards->data.data(), cards->data.size()), hand);

    // Three of four: nobody is told yet.
    owner->say(RECEVED_CARDS);
    owner->send(RECEVED_CARDS, computer1, "A");
    guest->say(RECEVED_CARDS);
    expectNothingElse(*owner);
    expectNothingElse(*guest);
    owner->send(RECEVED_CARDS, computer3, "A");
    expectGame(*owner, ALL_USER_HAVE_CARDS, server::Lobby::SERVER_NAME);
    expectGame(*guest, ALL_USER_HAVE_CARDS, server::Lobby::SERVER_NAME);
}

// The owner deals first, so its computer seat at 1 leads.
TEST_F(AtTable, MovesReachTheOtherHumansOnly) {
    allCardsReceived();
    owner->send(CARD_CHOICED, computer1, computer1, encodeMove({Card(1, 6)}));
    expectGame(*guest, CARD_CHOICED, computer1);
    const CardVector take = {Card(0, 6), Card(1, 6)};
    guest->say(CARD_CHOICED, encodeMove(take));
    auto move = owner->nextGame();
    ASSERT_TRUE(move);
    EXPECT_EQ(move->name, CARD_CHOICED);
    EXPECT_EQ(move->from, "B");
    EXPECT_EQ(move->target, "A");
    EXPECT_EQ(decodeMove(move->data.data(), move->data.size()), take);
    owner->send(CARD_CHOICED, computer3, computer3, encodeMove({Card(3, 3)}));
    expectGame(*guest, CARD_CHOICED, computer3);
    owner->say(CARD_CHOICED, encodeMove({Card(2, 1)}));
    expectGame(*guest, CARD_CHOICED, "A");
    // Never back to the mover.
    expectNothingElse(*owner);
    expectNothingElse(*guest);
}

// A refused move reaches nobody and its sender is warned; honest moves go
// on as before; a second offence at the table ends the sender's seat.
TEST_F(AtTable, TheRefereeWarnsThenEndsTheSeatOfAnOffender) {
    owner->send(ASSIGN_CARDS, "B", "B", encodeHand(hand));
    expectGame(*guest, ASSIGN_CARDS, "B");
    allCardsReceived();
    owner->say(CARD_CHOICED, encodeMove({Card(3, 0)}));
    expectGame(*owner, WARNING, server::Lobby::SERVER_NAME);
    expectNothingElse(*guest);

    owner->send(CARD_CHOICED, computer1, computer1, encodeMove({Card(1, 6)}));
    expectGame(*guest, CARD_CHOICED, computer1);
    guest->say(CARD_CHOICED, encodeMove({Card(3, 0)}));
    expectGame(*guest, WARNING, server::Lobby::SERVER_NAME);
    expectNothingElse(*owner);
    guest->say(CARD_CHOICED, encodeMove({Card(0, 0)}));
    expectGame(*owner, CARD_CHOICED, "B");

    // The owner's computer seat may not play the guest's card.
    owner->send(CARD_CHOICED, computer3, computer3, encodeMove({Card(0, 1)}));
    expectGame(*owner, WARNING, server::Lobby::SERVER_NAME);
    expectGame(*guest, USER_HAVE_EXITED, "A");
}

TEST_F(AtTable, DealBytesReachTheOtherHumansOfTheTableOnly) {
    auto outsider = client("C");
    const std::string bytes(32, 'x');
    owner->say(DEAL_COMMIT, Block::copyOf(bytes.data(), 32));
    auto commitment = guest->nextGame();
    ASSERT_TRUE(commitment);
    EXPECT_EQ(commitment->name, DEAL_COMMIT);
    EXPECT_EQ(commitment->from, "A");
    EXPECT_EQ(dataOf(*commitment), bytes);
    guest->say(DEAL_REVEAL, Block::copyOf(bytes.data(), 32));
    expectGame(*owner, DEAL_REVEAL, "B");

    owner->say(DEAL_COMMIT, Block::copyOf(bytes.data(), 31));
    owner->send(DEAL_REVEAL, "B", "B", Block::copyOf(bytes.data(), 32));
    outsider->say(DEAL_COMMIT, Block::copyOf(bytes.data(), 32));
    expectNothingElse(*owner);
    expectNothingElse(*guest);
    expectNothingElse(*outsider);
}

// Players in a hand get no lists: the newcomer's arrival reaches neither
// of them, and they see the list again once the table dissolves.
TEST_F(AtTable, PlayersInAHandGetNoLists) {
    ASSERT_TRUE(owner->probe());
    ASSERT_TRUE(guest->probe());
    auto other = client("C");
    for (RawClient* player : {owner.get(), guest.get()}) {
        player->say(ASKING, encodeInt(ASKING_FREE_SEAT));
        auto next = player->next();
        ASSERT_TRUE(next);
        EXPECT_EQ(next->name, ASKING) << player->self;
    }
    guest->say(CONTINUE_GAME, encodeInt(0));
    EXPECT_TRUE(owner->awaitList("B=0\nC=0\n"));
    EXPECT_TRUE(guest->awaitList("A=0\nC=0\n"));
}

TEST_F(AtTable, ContinuingRefillsTheTableOnceEveryHumanSaysYes) {
    allCardsReceived();
    guest->say(CONTINUE_GAME, encodeInt(1));
    expectGame(*guest, CLOSE, server::Lobby::SERVER_NAME);
    expectNothingElse(*owner);
    owner->say(CONTINUE_GAME, encodeInt(1));
    expectGame(*owner, CLOSE, server::Lobby::SERVER_NAME);
    const std::array<std::string, 4> seats{"A", computer1, "B", computer3};
    EXPECT_EQ(acceptedRecord(*owner).seatNames, seats);
    EXPECT_EQ(acceptedRecord(*guest).seatNames, seats);
    // A new hand: the cards are counted afresh.
    allCardsReceived();
}

// A guest's No, or anyone leaving a table not yet full, ends the table: the
// others hear who left, and every program still there gets "CLOSE" (its
// reader ends, and it goes back to the lobby), the one that said No too.
TEST_F(AtTable, StoppingOrLeavingDissolvesTheTable) {
    auto other = client("C");
    for (bool disconnect : {false, true}) {
        SCOPED_TRACE(disconnect ? "disconnect" : "CONTINUE_GAME 0");
        if (disconnect) {
            invite(*owner, *other, 2);
            acceptedRecord(*other);
            other.reset();
        } else {
            guest->say(CONTINUE_GAME, encodeInt(0));
            expectGame(*guest, CLOSE, server::Lobby::SERVER_NAME);
        }
        const std::string leaver = disconnect ? "C" : "B";
        expectGame(*owner, USER_HAVE_EXITED, leaver);
        expectGame(*owner, CLOSE, server::Lobby::SERVER_NAME);
        auto answer = owner->probe();
        ASSERT_TRUE(answer);
        EXPECT_EQ(decodeInt(answer->data.data(), answer->data.size()), ASKING_MAY_CHOOSE)
            << "the owner sits at no table";
    }
}

// A at 0, B at 1, C at 2, a computer at 3: B leaves in the middle of a hand.
// The others hear it from B's name, the owner plays on for B (and nobody
// else may), and from the next hand the seat is a computer's; the last human
// to answer going away lets the next hand start at once.
TEST_F(Lobby, AGuestWhoLeavesAFullTableLeavesItsSeatToTheOwner) {
    auto owner = client("A");
    auto b = client("B");
    auto c = client("C");
    invite(*owner, *b, 1);
    acceptedRecord(*b);
    invite(*owner, *c, 2);
    acceptedRecord(*b);
    acceptedRecord(*c);
    const std::string computer = seatComputer(*owner, 3).seatNames[3];
    acceptedRecord(*b);
    acceptedRecord(*c);
    const CardVector cHand = {Card(1, 0), Card(1, 1), Card(1, 2), Card(1, 3), Card(1, 4),
                              Card(1, 5), Card(1, 6), Card(1, 7), Card(1, 8), Card(1, 9)};
    owner->send(ASSIGN_CARDS, "B", "B", encodeHand(hand));
    owner->send(ASSIGN_CARDS, "C", "C", encodeHand(cHand));
    expectGame(*b, ASSIGN_CARDS, "B");
    expectGame(*c, ASSIGN_CARDS, "C");
    for (RawClient* human : {owner.get(), b.get(), c.get()}) {
        human->say(RECEVED_CARDS);
    }
    owner->send(RECEVED_CARDS, computer, "A");
    for (RawClient* human : {owner.get(), b.get(), c.get()}) {
        expectGame(*human, ALL_USER_HAVE_CARDS, server::Lobby::SERVER_NAME);
    }

    // The owner dealt: B leads, then goes.
    b->say(CARD_CHOICED, encodeMove({Card(0, 0)}));
    expectGame(*owner, CARD_CHOICED, "B");
    expectGame(*c, CARD_CHOICED, "B");
    b.reset();
    expectGame(*owner, SEAT_TAKEN_OVER, "B");
    expectGame(*c, SEAT_TAKEN_OVER, "B");

    c->say(CARD_CHOICED, encodeMove({Card(1, 5)}));
    expectGame(*owner, CARD_CHOICED, "C");
    owner->send(CARD_CHOICED, computer, computer, encodeMove({Card(3, 3)}));
    expectGame(*c, CARD_CHOICED, computer);
    owner->say(CARD_CHOICED, encodeMove({Card(2, 1)}));
    expectGame(*c, CARD_CHOICED, "A");
    // Only the owner speaks for the seat left, and with the cards dealt to it.
    c->send(CARD_CHOICED, "B", "B", encodeMove({Card(0, 1), Card(2, 1)}));
    expectNothingElse(*owner);
    owner->send(CARD_CHOICED, "B", "B", encodeMove({Card(0, 1), Card(2, 1)}));
    expectGame(*c, CARD_CHOICED, "B");
    expectNothingElse(*owner);
    expectNothingElse(*c);

    owner->say(CONTINUE_GAME, encodeInt(1));
    expectGame(*owner, CLOSE, server::Lobby::SERVER_NAME);
    c.reset();
    expectGame(*owner, SEAT_TAKEN_OVER, "C");
    const Invitation next = acceptedRecord(*owner);
    EXPECT_EQ(next.seatNames[0], "A");
    EXPECT_EQ(next.seatNames[3], computer);
    for (int seat : {1, 2}) {
        EXPECT_TRUE(next.seatNames[seat].starts_with(COMPUTER_PREFIX)) << next.seatNames[seat];
    }
    EXPECT_NE(next.seatNames[1], next.seatNames[2]);
}

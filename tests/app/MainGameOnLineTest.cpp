#include "app/MainGame.h"

#include "engine/PlayerExpert.h"
#include "net/OnLine.h"
#include "net/Rendezvous.h"
#include "tests/app/GameFixture.h"
#include "tests/net/GameServerPeer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "BuildConfig.h"

using namespace servertest;

namespace {

std::string encipher(const std::string& text) {
    return decipherText(text, build::cipherKey);
}

// A controller going online: the web server's page names an in-test game
// server, which the test then drives message by message.
class OnlineSetUp : public GameFixture {
protected:
    ~OnlineSetUp() override {
        unsetenv("BRIVOLA_WEB_HOST");
        unsetenv("BRIVOLA_WEB_PORT");
    }

    // "New Game Online" from the menu; the server answers the names it is
    // offered with `answers` in turn and records them in `offered`.
    bool goOnline(std::vector<std::string> answers) {
        web = std::make_unique<WebPeer>(
            "HTTP/1.1 200 OK\r\n\r\nBRIVOLA_SERVER=" + encipher("127.0.0.1") + ":" +
            encipher(std::to_string(gameServer.port())) + "\r\n");
        setenv("BRIVOLA_WEB_HOST", "127.0.0.1", 1);
        setenv("BRIVOLA_WEB_PORT", std::to_string(web->port()).c_str(), 1);
        std::thread registrar([&] {
            server = ServerEnd(gameServer.accept());
            for (const std::string& answer : answers) {
                if (server.readLine() != "NAME") {
                    return;
                }
                offered.push_back(server.readLine().value_or(""));
                server.sendRaw(answer + "\r\n");
            }
        });
        const bool started = game->newGameOnLineFromMenu();
        registrar.join();
        return started;
    }

    engine::OnLine* online() const { return dynamic_cast<engine::OnLine*>(game->getEngine()); }

    // Idle steps without the clock moving until done says so; the reader
    // delivers on its own thread.
    bool idleUntil(const std::function<bool()>& done) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit || !game->ilde()) {
                return done();
            }
            std::this_thread::yield();
        }
        return true;
    }
    bool shownWithCaption(const std::string& caption) const {
        return std::any_of(
            desktop.shown.begin(), desktop.shown.end(),
            [&](const HeadlessDesktop::Shown& box) { return box.caption == caption; });
    }
    // Sends a message to the user "ann".
    void send(const std::string& name, const std::string& data = "",
              const std::string& from = "srv") {
        ASSERT_TRUE(server.send({name, from, "ann", data}));
    }
    // The next message from the program, which must be `name`.
    Frame expectFrame(const std::string& name) {
        std::optional<Frame> frame = server.read();
        EXPECT_TRUE(frame);
        if (!frame) {
            return {};
        }
        EXPECT_EQ(frame->name, name);
        return *frame;
    }
    // Clicks a free seat and lets the server allow the choice.
    void inviteAt(int seat) {
        game->onClick(seat, 1);
        EXPECT_EQ(expectFrame(msg::ASKING).data, intData(1));
        EXPECT_EQ(game->invitedSeat, seat);
        const size_t dialogs = desktop.usersLists.size();
        send(msg::ASKING, intData(2));
        ASSERT_TRUE(idleUntil([&] { return desktop.usersLists.size() > dialogs; }));
    }

    LoopbackListener gameServer;
    std::unique_ptr<WebPeer> web;
    ServerEnd server;
    std::vector<std::string> offered;
};

} // namespace

// The name the server took is the one proposed next time: it is in the
// settings and in their file.
TEST_F(OnlineSetUp, ANameInUseIsReplacedAndKeptForNextTime) {
    start();
    desktop.names = {"bob"};
    ASSERT_TRUE(goOnline({"NAME_EXIST", "OK"}));
    EXPECT_EQ(offered, (std::vector<std::string>{"ann", "bob"}));
    ASSERT_NE(online(), nullptr);
    EXPECT_EQ(online()->getName(), "bob");
    EXPECT_EQ(seat(0)->name, "bob_");
    EXPECT_EQ(game->getConfigTables().getConfig().get("name"), "bob");
    FileConfig saved;
    ASSERT_TRUE(saved.load(game->getConfigTables().getFileName()));
    EXPECT_EQ(saved.get("name"), "bob");
    EXPECT_EQ(saved.get("CardsType"), "2");
    EXPECT_EQ(game->dealerSeat, -1);
}

// Cancel in the Name dialog is no failure: the user plays offline instead,
// and the settings keep their name.
TEST_F(OnlineSetUp, CancellingTheNameGoesBackToAnOfflineGame) {
    start();
    const size_t boxes = desktop.shown.size();
    desktop.cancelName = true;
    EXPECT_TRUE(goOnline({"NAME_EXIST"}));
    EXPECT_EQ(desktop.nameDialogs, 1);
    EXPECT_EQ(desktop.shown.size(), boxes) << desktop.shown.back().text;
    ASSERT_NE(game->getEngine(), nullptr);
    EXPECT_EQ(online(), nullptr);
    EXPECT_TRUE(game->offlineHandRunning());
    EXPECT_EQ(game->getConfigTables().getConfig().get("name"), "ann");
    EXPECT_FALSE(server.read()) << "the connection is closed";
}

TEST_F(OnlineSetUp, AReservedNameAsksForAnotherBeforeTheServer) {
    writeSettings("#CardsType# #2#\n#OrdersCardsDecreasing# #0#\n#lang# #English#\n"
                  "#name# #PLAYER#\n");
    ASSERT_TRUE(game->init(&desktop));
    desktop.names = {"ann"};
    ASSERT_TRUE(goOnline({"OK"}));
    EXPECT_EQ(offered, std::vector<std::string>{"ann"});
}

// A full server gets its own message; any other refusal the general one.
TEST_F(OnlineSetUp, AServerErrorEndsTheAttempt) {
    start();
    struct Case {
        const char* answer;
        const char* shown;
    };
    const Case cases[] = {
        {"ERROR", "The game server refused the connection, or the connection failed."},
        {"ERROR server full",
         "The game server is full: no more players can join now. Please try again later."},
        {"ERROR too many connections from your address",
         "The game server refused the connection, or the connection failed."},
        {"ERROR server fullness",
         "The game server refused the connection, or the connection failed."},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(goOnline({c.answer})) << c.answer;
        ASSERT_GE(desktop.shown.size(), 2U);
        EXPECT_EQ(desktop.shown[desktop.shown.size() - 2].text, c.shown) << c.answer;
        EXPECT_EQ(desktop.shown.back().text,
                  "The online game could not start. Please check your Internet connection.");
        EXPECT_EQ(game->getEngine(), nullptr);
    }
}

TEST_F(OnlineSetUp, NoGameServerMeansNoConnection) {
    start();
    web = std::make_unique<WebPeer>("BRIVOLA_SERVER=" + encipher("NULL") + ":" + encipher("1"));
    setenv("BRIVOLA_WEB_HOST", "127.0.0.1", 1);
    setenv("BRIVOLA_WEB_PORT", std::to_string(web->port()).c_str(), 1);
    EXPECT_FALSE(game->newGameOnLineFromMenu());
    EXPECT_EQ(desktop.shown.back().text,
              "The online game could not start. Please check your Internet connection.");
}

// The user clicks an empty seat, the server lets them choose, and the list
// shows the free users alphabetically: the one picked is invited.
TEST_F(OnlineSetUp, AnInvitationAcceptedFillsTheSeat) {
    start();
    ASSERT_TRUE(goOnline({"OK"}));
    send(msg::UPDATE_LIST, textData("zed=0\nBob=0\ncid=1\namy=0\n"));
    ASSERT_TRUE(idleUntil([&] { return online()->getFreeUsers().size() == 3; }));
    desktop.usersAnswers = {{Desktop::UsersChoice::User, 1, ""}};
    inviteAt(2);
    EXPECT_EQ(desktop.usersLists.back(), (std::vector<std::string>{"amy", "Bob", "zed"}));
    EXPECT_EQ(game->askingState, 2);
    EXPECT_EQ(expectFrame(msg::ASK_USER).data, recordData({"ann", "", "", ""}, 2, "Bob"));

    send(msg::USER_HAVE_ACCEPTED, recordData({"ann", "", "Bob", ""}, 2, "Bob"));
    ASSERT_TRUE(idleUntil([&] { return game->askingState == 0; }));
    EXPECT_EQ(game->invitedSeat, -1);
    ASSERT_NE(seat(2), nullptr);
    EXPECT_EQ(seat(2)->name, "Bob");
}

// A user the list does not show is invited by the typed name; the server's
// "ASKING_EXP" for a name it does not know is shown.
TEST_F(OnlineSetUp, ATypedNameInvitesAUserBeyondTheList) {
    start();
    ASSERT_TRUE(goOnline({"OK"}));
    send(msg::UPDATE_LIST, textData("amy=0\n"));
    ASSERT_TRUE(idleUntil([&] { return online()->getFreeUsers().size() == 1; }));
    desktop.usersAnswers = {{Desktop::UsersChoice::User, -1, "Zoe"}};
    inviteAt(3);
    EXPECT_EQ(game->askingState, 2);
    EXPECT_EQ(expectFrame(msg::ASK_USER).data, recordData({"ann", "", "", ""}, 3, "Zoe"));
    const std::size_t notices = desktop.shown.size();
    send(msg::ASKING_EXP);
    ASSERT_TRUE(idleUntil([&] { return desktop.shown.size() > notices; }));
    EXPECT_EQ(seat(3), nullptr);
}

TEST_F(OnlineSetUp, AnInvitationRejectedGivesUpTheRequest) {
    start();
    ASSERT_TRUE(goOnline({"OK"}));
    desktop.usersAnswers = {{Desktop::UsersChoice::ComputerPlayer, -1, ""}};
    inviteAt(1);
    EXPECT_EQ(expectFrame(msg::ASK_USER).data, recordData({"ann", "", "", ""}, 1, "PlayerIA"));
    send(msg::USER_HAVE_REJECTED, recordData({"ann", "", "", ""}, 1, "Bob"), "Bob");
    ASSERT_TRUE(idleUntil([&] { return game->askingState == 0; }));
    EXPECT_EQ(expectFrame(msg::ASKING).data, intData(0));
    EXPECT_EQ(desktop.shown.back().text, "The user Bob has declined the invitation");
    EXPECT_EQ(game->invitedSeat, -1);
}

TEST_F(OnlineSetUp, CancellingTheChoiceInvitesNobody) {
    start();
    ASSERT_TRUE(goOnline({"OK"}));
    desktop.usersAnswers = {{Desktop::UsersChoice::User, -1, ""}}; // OK without a selection
    inviteAt(3);
    EXPECT_EQ(desktop.shown.back().text, "Please select an item first.");
    EXPECT_EQ(expectFrame(msg::ASKING).data, intData(0));
    // Nothing waits any more: the next click asks again at once.
    EXPECT_EQ(game->askingState, 0);
    game->onClick(1, 1);
    EXPECT_EQ(expectFrame(msg::ASKING).data, intData(1));
}

TEST_F(OnlineSetUp, AnInvitationUnansweredExpiresAfterThirtySeconds) {
    start();
    ASSERT_TRUE(goOnline({"OK"}));
    desktop.usersAnswers = {{Desktop::UsersChoice::ComputerPlayer, -1, ""}};
    inviteAt(3);
    expectFrame(msg::ASK_USER);
    // The wait counts from the value 2 that opened it: 2 + 29 * 1000 + 998
    // is still 30000, one millisecond more is past it.
    std::vector<int> steps(29, 1000);
    steps.push_back(998);
    for (int step : steps) {
        desktop.now += step;
        ASSERT_TRUE(game->ilde());
        ASSERT_NE(game->askingState, 0);
    }
    desktop.now += 1;
    ASSERT_TRUE(game->ilde());
    EXPECT_EQ(game->askingState, 0);
    EXPECT_EQ(desktop.shown.back().text, "The invitation has expired without an answer.");
    EXPECT_EQ(expectFrame(msg::ASKING).data, intData(0));
}

// The click waits for the server: the state behind the hint's red "Waits" is set at once, and
// further clicks (a double-click's second press among them) send nothing until it answers.
TEST_F(OnlineSetUp, AClickOnAnEmptySeatWaitsForTheServersAnswer) {
    start();
    ASSERT_TRUE(goOnline({"OK"}));
    desktop.usersAnswers = {{Desktop::UsersChoice::ComputerPlayer, -1, ""}};
    game->onClick(2, 1);
    EXPECT_EQ(game->askingState, msg::ASKING_FREE_SEAT);
    game->onClick(2, 1);
    game->onClick(3, 1);
    EXPECT_EQ(game->invitedSeat, 2);
    EXPECT_EQ(expectFrame(msg::ASKING).data, intData(1));
    send(msg::ASKING, intData(2));
    ASSERT_TRUE(idleUntil([&] { return !desktop.usersLists.empty(); }));
    // The next frame is the invitation to seat 2, not a second request.
    EXPECT_EQ(expectFrame(msg::ASK_USER).data, recordData({"ann", "", "", ""}, 2, "PlayerIA"));
    EXPECT_EQ(desktop.usersLists.size(), 1U);
}

TEST_F(OnlineSetUp, ASeatTheServerRefusesEndsTheWait) {
    start();
    ASSERT_TRUE(goOnline({"OK"}));
    game->onClick(1, 1);
    EXPECT_EQ(expectFrame(msg::ASKING).data, intData(1));
    send(msg::ASKING, intData(0));
    ASSERT_TRUE(idleUntil([&] { return game->askingState == 0; }));
    EXPECT_EQ(game->invitedSeat, -1);
    game->onClick(1, 1);
    EXPECT_EQ(expectFrame(msg::ASKING).data, intData(1));
}

// The server's expiry ends the program's own wait: one "expired" box, no second give-up. So does
// its notice that the invited user is busy: that invitation was never made.
TEST_F(OnlineSetUp, AnInvitationTheServerEndsIsReportedOnce) {
    start();
    ASSERT_TRUE(goOnline({"OK"}));
    const std::string expired = "The invitation has expired without an answer.";
    const auto boxes = [&](const std::string& text) {
        return std::count_if(desktop.shown.begin(), desktop.shown.end(),
                             [&](const HeadlessDesktop::Shown& box) { return box.text == text; });
    };
    for (const char* notice : {msg::ASKING_EXP, msg::ASKING_WAIT}) {
        desktop.shown.clear();
        desktop.usersAnswers = {{Desktop::UsersChoice::ComputerPlayer, -1, ""}};
        inviteAt(3);
        expectFrame(msg::ASK_USER);
        desktop.now += 29000;
        ASSERT_TRUE(game->ilde());
        send(notice);
        ASSERT_TRUE(idleUntil([&] { return game->askingState == 0; })) << notice;
        for (int step = 0; step < 40; ++step) {
            desktop.now += 1000;
            ASSERT_TRUE(game->ilde());
        }
        EXPECT_EQ(boxes(expired), std::string(notice) == msg::ASKING_EXP ? 1 : 0) << notice;
        EXPECT_EQ(desktop.shown.size(), 1U) << notice;
        EXPECT_EQ(game->invitedSeat, -1) << notice;
        // The seat may be offered again at once; the next frame is that request, not "ASKING" 0.
        game->onClick(3, 1);
        EXPECT_EQ(expectFrame(msg::ASKING).data, intData(1)) << notice;
        send(msg::ASKING, intData(0));
        ASSERT_TRUE(idleUntil([&] { return game->askingState == 0; }));
    }
}

// Every invitation is answered as the user answered it: the server, not the
// program, judges whether an answer still stands.
TEST_F(OnlineSetUp, EachInvitationIsAnsweredAsTheUserAnswered) {
    start();
    ASSERT_TRUE(goOnline({"OK"}));
    const std::string record = recordData({"Cid", "", "", "PlayerIA_1"}, 1, "ann");
    desktop.answers = {Desktop::Yes, Desktop::No, Desktop::Yes};
    for (const char* answer :
         {msg::USER_HAVE_ACCEPTED, msg::USER_HAVE_REJECTED, msg::USER_HAVE_ACCEPTED}) {
        const size_t boxes = desktop.shown.size();
        send(msg::ASK_USER, record, "Cid");
        ASSERT_TRUE(idleUntil([&] { return desktop.shown.size() > boxes; }));
        Frame frame = expectFrame(answer);
        EXPECT_EQ(frame.from, "Cid");
        EXPECT_EQ(frame.target, "ann");
        EXPECT_EQ(frame.data, record);
    }
    ASSERT_TRUE(shownWithCaption("Invitation"));
    const std::string& text = desktop.shown.front().text;
    EXPECT_NE(text.find("1) Cid\r\n2) ...\r\n3) ...\r\n4) Computer 4\r\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find(" Computer 4\r\n\r\n"), std::string::npos) << text; // the partner
    EXPECT_EQ(game->invitationAccepted, 1);
}

// An invitation the server ends before the user answers closes with a note,
// and no answer goes out for it.
TEST_F(OnlineSetUp, AnInvitationEndedUnansweredClosesWithANote) {
    start();
    ASSERT_TRUE(goOnline({"OK"}));
    send(msg::ASK_USER, recordData({"Cid", "", "", ""}, 2, "ann"), "Cid");
    send(msg::INVITATION_ENDED, "", "Cid");
    ASSERT_TRUE(idleUntil([&] { return online()->holds(msg::INVITATION_ENDED, "Cid"); }));
    ASSERT_TRUE(idleUntil([&] { return !desktop.shown.empty(); }));
    EXPECT_EQ(desktop.shown.back().text,
              "The invitation from Cid is no longer open: it expired or was withdrawn.");
    EXPECT_EQ(desktop.shown.back().caption, "Invitation");
    EXPECT_EQ(desktop.shown.size(), 1U) << "the question itself was never asked";
    // The next frame is the program's next request, not an answer.
    for (int step = 0; step < 5; ++step) {
        ASSERT_TRUE(game->ilde());
    }
    EXPECT_EQ(desktop.shown.size(), 1U);
    game->onClick(1, 1);
    EXPECT_EQ(expectFrame(msg::ASKING).data, intData(1));
}

// The lobby shows the invitation waiting for its answer, and its Cancel
// withdraws it at once.
TEST_F(OnlineSetUp, APendingInvitationCountsDownAndCanBeCancelled) {
    start();
    ASSERT_TRUE(goOnline({"OK"}));
    send(msg::UPDATE_LIST, textData("bob=0\n"));
    ASSERT_TRUE(idleUntil([&] { return !online()->getFreeUsers().empty(); }));
    desktop.usersAnswers = {{Desktop::UsersChoice::User, 0, ""}};
    inviteAt(2);
    EXPECT_EQ(expectFrame(msg::ASK_USER).data, recordData({"ann", "", "", ""}, 2, "bob"));
    EXPECT_EQ(game->pendingName, "bob");
    desktop.now += 2500;
    ASSERT_TRUE(game->ilde());
    EXPECT_EQ(game->invitationSecondsLeft(), 28);
    game->onClick(1, 1); // another seat: nothing while the invitation waits
    game->onClick(0, 4);
    EXPECT_EQ(expectFrame(msg::ASKING).data, intData(0));
    EXPECT_EQ(game->askingState, 0);
    EXPECT_EQ(game->invitedSeat, -1);
    EXPECT_TRUE(game->pendingName.empty());
    game->onClick(3, 1);
    EXPECT_EQ(expectFrame(msg::ASKING).data, intData(1));
}

TEST_F(OnlineSetUp, ALostConnectionEndsTheGameWithTheWarning) {
    start();
    ASSERT_TRUE(goOnline({"OK"}));
    server.sock.close();
    ASSERT_TRUE(idleUntil([&] { return game->getEngine() == nullptr; }));
    ASSERT_TRUE(shownWithCaption("WARNING"));
}

// The Level setting reaches the computer seats the owner fills; a person's
// seat stays a proxy.
TEST_F(OnlineSetUp, TheOwnersComputerSeatsPlayAtTheLevelSet) {
    writeSettings("#CardsType# #2#\n#Level# #1#\n#OrdersCardsDecreasing# #0#\n"
                  "#lang# #English#\n#name# #ann#\n");
    ASSERT_TRUE(game->init(&desktop));
    ASSERT_TRUE(goOnline({"OK"}));
    const auto table = std::array<std::string, 4>{"ann", "PlayerIA_1", "Bob", "PlayerIA_3"};
    send(msg::USER_HAVE_ACCEPTED, recordData(table));
    ASSERT_TRUE(idleUntil([&] { return game->dealerSeat == 0; }));
    for (int n : {1, 3}) {
        EXPECT_NE(dynamic_cast<engine::PlayerExpert*>(seat(n)), nullptr) << n;
    }
    EXPECT_EQ(dynamic_cast<engine::PlayerExpert*>(seat(2)), nullptr);
    EXPECT_FALSE(game->getEngine()->decisionsOnWorkers()) << "headless: decided at once";
}

// In a window the owner's computer seats decide off its thread, as offline seats do.
TEST_F(OnlineSetUp, TheOwnersComputerSeatsDecideOnWorkersInAWindow) {
    desktop.offThread = true;
    start();
    ASSERT_TRUE(goOnline({"OK"}));
    EXPECT_TRUE(game->getEngine()->decisionsOnWorkers());
}

// A full table deals at once; the end of the hand, answered Yes, asks the
// server to go on, waits for its "CLOSE", and the next engine reads on from
// the same connection, under the same name and without registering again.
TEST_F(OnlineSetUp, TheNextHandGoesOnOverTheSameConnection) {
    start();
    ASSERT_TRUE(goOnline({"OK"}));
    const auto table = std::array<std::string, 4>{"ann", "PlayerIA_1", "PlayerIA_2", "PlayerIA_3"};
    send(msg::USER_HAVE_ACCEPTED, recordData(table));
    ASSERT_TRUE(idleUntil([&] { return game->dealerSeat == 0; }));
    EXPECT_EQ(seat(0)->hand.size(), 10U);
    // A game to 11 ends only offline: every program at a table keeps
    // running totals.
    game->getConfigTables().getConfig().set("GameTo", "11");
    game->team1Total = 50;

    std::thread serverSide([&] {
        std::optional<Frame> frame;
        while ((frame = server.read()) && frame->name != msg::CONTINUE_GAME) {
        }
        EXPECT_EQ(frame ? frame->data : "", intData(1));
        server.send({msg::CLOSE, "srv", "ann", ""});
        server.send({msg::UPDATE_LIST, "srv", "ann", textData("next=0\n")});
    });
    ASSERT_TRUE(msg::send(msg::ENGINE_SENDER, msg::MAIN_GAME, msg::END_GAME, nullptr, 0, true));
    ASSERT_TRUE(game->ilde());
    serverSide.join();
    ASSERT_NE(online(), nullptr);
    EXPECT_EQ(online()->getName(), "ann");
    EXPECT_EQ(game->dealerSeat, 1);
    EXPECT_GE(game->team1Total, 50);
    EXPECT_EQ(seat(1), nullptr);
    ASSERT_TRUE(idleUntil([&] { return !online()->getFreeUsers().empty(); }));
    EXPECT_EQ(online()->getFreeUsers().front(), "next");
}

// The table ends: a hand played out is scored and shown in the one message
// that says who left, and a user who answered No goes back without one.
// Either way the program waits for the server's "CLOSE" and is back in the
// lobby on the same connection, under the same name, ready for a new table
// that it owns and deals first.
TEST_F(OnlineSetUp, AnEndedTableTakesTheUserBackToTheLobby) {
    start();
    ASSERT_TRUE(goOnline({"OK"}));
    const auto table = std::array<std::string, 4>{"ann", "PlayerIA_1", "PlayerIA_2", "PlayerIA_3"};
    for (const bool answeredNo : {false, true}) {
        SCOPED_TRACE(answeredNo ? "the user answered No" : "another player left");
        send(msg::USER_HAVE_ACCEPTED, recordData(table));
        ASSERT_TRUE(
            idleUntil([&] { return game->dealerSeat >= 0 && online()->getCurrentSeat() >= 0; }));
        game->team1Total = 7;
        const size_t boxes = desktop.shown.size();
        std::thread serverSide([&] {
            std::optional<Frame> frame;
            if (answeredNo) {
                while ((frame = server.read()) && frame->name != msg::CONTINUE_GAME) {
                }
                EXPECT_EQ(frame ? frame->data : "", intData(0));
            } else {
                server.send({msg::USER_HAVE_EXITED, "Bob", "ann", ""});
            }
            server.send({msg::CLOSE, "srv", "ann", ""});
            server.send({msg::UPDATE_LIST, "srv", "ann", textData("next=0\n")});
        });
        if (answeredNo) {
            desktop.answers.push_back(Desktop::No);
            ASSERT_TRUE(
                msg::send(msg::ENGINE_SENDER, msg::MAIN_GAME, msg::END_GAME, nullptr, 0, true));
        }
        // A new engine, seating the user alone, reads the connection.
        ASSERT_TRUE(idleUntil([&] { return !online()->isInitialized() && online()->isRunning(); }));
        serverSide.join();
        if (answeredNo) {
            EXPECT_EQ(desktop.shown.size(), boxes + 1) << "only the Continue question";
        } else {
            ASSERT_EQ(desktop.shown.size(), boxes + 1);
            const HeadlessDesktop::Shown& told = desktop.shown.back();
            EXPECT_EQ(told.caption, "Table ended");
            EXPECT_EQ(told.text.find("Bob left the table."), 0U) << told.text;
            EXPECT_EQ(told.text.find(" this hand, "), std::string::npos)
                << "no hand was played out: " << told.text;
        }
        EXPECT_EQ(online()->getName(), "ann");
        EXPECT_FALSE(online()->isInitialized());
        EXPECT_EQ(game->dealerSeat, -1);
        EXPECT_EQ(game->team1Total, 0);
        ASSERT_TRUE(idleUntil([&] { return !online()->getFreeUsers().empty(); }));
        EXPECT_EQ(online()->getFreeUsers().front(), "next");
    }
}

// Select Users says which seat the choice fills, and whether it is the partner's.
TEST_F(OnlineSetUp, SelectUsersSaysWhichSeatItFills) {
    start();
    ASSERT_TRUE(goOnline({"OK"}));
    for (int seat = 1; seat <= 3; ++seat) {
        inviteAt(seat); // and cancel
        EXPECT_EQ(expectFrame(msg::ASKING).data, intData(0));
    }
    EXPECT_EQ(desktop.usersSeats,
              (std::vector<std::string>{"Invite an opponent, who sits on your left",
                                        "Invite your partner, who sits opposite you",
                                        "Invite an opponent, who sits on your right"}));
}

// Without a mouse: the Read Table key reads the lobby and its keys, a digit chooses a seat as a
// click does, and Escape withdraws the pending invitation; keys with nothing to do say why.
TEST_F(OnlineSetUp, TheLobbyIsReadAndChosenByKeys) {
    start();
    ASSERT_TRUE(goOnline({"OK"}));
    // Its opening is announced with its keys.
    ASSERT_FALSE(desktop.announcements.empty());
    EXPECT_EQ(desktop.announcements.back().rfind("Click a name to choose a player. Keys 1, 2", 0),
              0U)
        << desktop.announcements.back();
    send(msg::UPDATE_LIST, textData("bob=0\ncid=0\n"));
    ASSERT_TRUE(idleUntil([&] { return online()->getFreeUsers().size() == 2; }));
    ASSERT_TRUE(game->onKey({TableKey::ReadTable, 0}));
    EXPECT_EQ(desktop.announcements.back(),
              "Click a name to choose a player. Online and free: bob, cid. Keys 1, 2 and 3 invite "
              "a player to the seat on your left, opposite you or on your right; Escape withdraws "
              "a pending invitation; T reads the lobby again.");
    EXPECT_EQ(game->tableSpeech().description, desktop.announcements.back());
    EXPECT_FALSE(game->onKey({TableKey::Cancel, 0})) << "nothing to withdraw";
    EXPECT_FALSE(game->onKey({TableKey::Card, 3})) << "no seat 4";

    desktop.usersAnswers = {{Desktop::UsersChoice::User, 0, ""}};
    ASSERT_TRUE(game->onKey({TableKey::Card, 1}));
    EXPECT_EQ(expectFrame(msg::ASKING).data, intData(1));
    EXPECT_EQ(game->invitedSeat, 2);
    send(msg::ASKING, intData(2));
    ASSERT_TRUE(idleUntil([&] { return !desktop.usersLists.empty(); }));
    EXPECT_EQ(expectFrame(msg::ASK_USER).data, recordData({"ann", "", "", ""}, 2, "bob"));

    // While bob is asked, another seat only tells the wait.
    ASSERT_TRUE(game->onKey({TableKey::Card, 0}));
    EXPECT_EQ(desktop.announcements.back(), "Waiting for bob to answer: 30 s");
    ASSERT_TRUE(game->onKey({TableKey::Cancel, 0}));
    EXPECT_EQ(expectFrame(msg::ASKING).data, intData(0));
    EXPECT_TRUE(game->pendingName.empty());
    EXPECT_EQ(desktop.announcements.back(), "Click a name to choose a player");
    ASSERT_TRUE(game->onKey({TableKey::Card, 2}));
    EXPECT_EQ(expectFrame(msg::ASKING).data, intData(1));
    EXPECT_EQ(game->invitedSeat, 3);
}

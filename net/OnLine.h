#pragma once

#include "engine/BrivolaEngine.h"
#include "engine/Deck.h"
#include "engine/HandRecord.h"
#include "msg/Message.h"
#include "msg/RemoteObj.h"
#include "net/DealAgreement.h"
#include "proto/Invitation.h"

#include <OpenThreads/Thread>

#include <atomic>
#include <functional>
#include <list>
#include <optional>
#include <set>
#include <string>
#include <vector>

class TCPSock;

namespace engine {

class PlayerOnLine;

// The rules engine of a table whose seats are filled through a game server.
// It owns the connection to the server; its remote-object base is registered
// under the local user's name, so what is posted to it goes to the server and
// what the server sends this user lands in its mailbox. Its thread reads the
// connection and delivers each message into the remote object it names. In
// the lobby, step turns the server's messages into notices for the controller
// and seats the players named by accepted invitations; at the table the owner
// (the program whose user sent the invitations) deals and runs the computer
// seats, the guests wait for their hand, and every program applies the same
// moves, each relayed by the server into the proxy of the seat that made it.
// Everything that arrives is checked against its message's layout before it
// is read; what does not fit is dropped with a warning.
class OnLine : public OpenThreads::Thread, public BrivolaEngine, public msg::RemoteObj {
public:
    OnLine();
    // Stops the reader (closing the connection unless keepSocket) before the
    // bases go, so that no delivery reaches an object being torn down.
    ~OnLine() override;

    // The reader thread: delivers messages until "CLOSE" or the end of the
    // connection; a connection lost while running is reported to the
    // controller as a "WARNING".
    void run() override;

    using BrivolaEngine::init;
    using msg::RemoteObj::init;
    // Creates the socket and connects it to the game server.
    virtual bool init(const std::string& host, int port);

    // The "NAME" exchange that opens a connection, before the reader runs:
    // 1 registered, 0 the name is taken (or never accepted), -1 failure.
    int addUserToServer(const std::string& name);
    // Why the server turned the last registration away ("server full"):
    // the words after its "ERROR", empty when it gave none.
    const std::string& refusalReason() const { return refusal; }

    // Seat 0 registers the remote-object base under the name and starts the
    // reader; the user's player is registered as the name followed by "_".
    // Seats 1 to 3: a proxy of a remote program when isOnline, else a
    // computer player announcing its moves on the shared connection.
    bool setPlayer(int seat, bool isOnline, std::string name) override;
    // A dealer of -1 means the table owner deals.
    int startGame(int hand, bool ordersDecreasing) override;
    void dealCards(bool ordersDecreasing) override;
    int nextTurn() override;
    // Handles at most one message from the server, empties the computer
    // seats' mailboxes, and lets the hand move once every seat has its cards.
    int step(float elapsed) override;
    bool isInitialized() override;
    // The user's seat reads the name the server registered, without the
    // suffix its player carries on the bus.
    std::string shownName(int seat) const override;

    // Waits until the reader thread has ended (at once when it never ran).
    void waitForReader();

    // Invites `name` ("PlayerIA" for a computer player) to the seat.
    bool askUserToTheServer(const std::string& name, int seat);

    // The users that may be invited, in the order of the server's list.
    const std::list<std::string>& getFreeUsers() const { return freeUsers; }

    // The table ended (a player left it, or chose to stop): the moves
    // already received are played out, and then the controller is told
    // ("TABLE_ENDED", OnLineTableEnd.cpp).
    bool hasTableEnded() const { return tableEnded; }

    // What the check of this hand's deal against its commitments found.
    enum class DealCheck { Pending, Verified, Failed };
    DealCheck getDealCheck() const { return dealCheck; }
    // The whole deal in this program's numbering, once it is known: at once
    // on the owner, after the owner's reveal on a guest.
    std::optional<Hands> knownDeal() const;
    // The deal's seed in hexadecimal, once known; empty before.
    std::string seedText() const;
    // The hand as its history keeps it, once it is over and scored: the
    // simulator's line in the owner's numbering, with the seats' names, the
    // commitments, the reveals and whether the deal was verified. Empty for
    // a hand that was never dealt.
    std::string historyLine(int handNumber) const;

    // Where each hand's secret bytes come from: the operating system's
    // random source, unless a test gives another.
    std::function<bool(fair::Digest&)> secretSource = fair::systemRandom;
    // How long, in game milliseconds, the commitments and reveals may take.
    static constexpr float AgreementLimit = 120000.0f;

    bool isOwner = false;
    std::string userListText;
    std::list<std::string> freeUsers;
    // The reader is meant to run: a connection lost meanwhile is reported.
    std::atomic<bool> running{false};
    // The record that completed the table.
    msg::Invitation invitation;
    bool allHaveCards = false;
    // Deleting the engine leaves the connection open for the next hand's.
    bool keepSocket = false;
    TCPSock* socket = nullptr;

protected:
    // The four hands the owner deals from the agreed seed, in the owner's
    // numbering (a test double deals others).
    virtual Hands handsToDeal(const fair::Digest& seed) const;

private:
    // Each handles one server message and gives the step's result for it;
    // the game's handler gives none for a message that is not the game's.
    int handleMessage(const msg::Message& message);
    int handleLobbyMessage(const msg::Message& message);
    std::optional<int> handleGameMessage(const msg::Message& message);

    void parseUserList(const std::string& text);
    void relayText(const msg::Message& message);
    void takeInvitation(const msg::Message& message);
    void takeRejection(const msg::Message& message);
    void seatPlayers(const msg::Invitation& record);
    bool fitsTheTable(const msg::Invitation& record);
    bool isLocalObjectName(const std::string& name);
    int recordIndex(const msg::Invitation& record);
    // A notice to the controller, its text the translation of `key`.
    static void tellUser(const char* notice, const char* key);
    void takeHand(const msg::Message& message);
    void relayMove(const msg::Message& message);

    // The fair deal (OnLineDeal.cpp).
    void beginAgreement();
    void takeCommitment(const msg::Message& message);
    void takeReveal(const msg::Message& message);
    void revealWhenCommitted();
    void dealWhenAgreed();
    bool agreementOverdue(float elapsed);
    void checkDeal();
    void endSetUp();
    int ownerSeat(int localSeat) const;
    void handOver() override;
    void played(const Card& card, const CardVector& combination, bool sweep) override;

    // The table ended (OnLineTableEnd.cpp).
    void endTable(const std::string& leaver);
    void tellWhenTableEnded();
    bool handCanMove() const;

    // A guest left the table (OnLineTakeOver.cpp).
    void takeOverSeat(const std::string& leaver);
    void seatComputersForLeavers();
    void seatComputerFor(int seat);

    bool seatRemotePlayer(int seat, const std::string& name);
    bool seatComputerPlayer(int seat, const std::string& name);
    void discardComputerSeatMail();
    void announceCardsReceived();
    PlayerOnLine* proxyNamed(const std::string& name) const;
    bool startReader();
    void stopReader();
    // Why the connection was lost, to end the reader's warning.
    std::string lostConnectionReason() const;

    std::string userName() { return msg::RemoteObj::getName(); }
    // The registered name, kept when seat 0 is taken.
    std::string registeredName;

    bool tableEnded = false;
    bool tableEndTold = false;
    std::string tableEndText;
    // The seats whose guests left, on the owner, until a computer sits there.
    std::vector<int> leftSeats;
    // The guests who left this table: the computer plays their seats, and
    // the seats are shown so until the hand ends.
    std::set<std::string> leavers;
    // startGame has run: the order of the hands is known.
    bool handStarted = false;
    // The user's hand when it came before startGame.
    std::optional<CardVector> earlyHand;

    // The fair deal of this hand: the commitments and reveals, the owner's
    // start held back until the seed is known, the guest's end held back
    // until the owner's reveal has been checked.
    DealAgreement agreement;
    bool agreementBegun = false;
    bool ownRevealSent = false;
    bool startHeld = false;
    int heldDealer = -1;
    bool endHeld = false;
    float agreementWait = 0.0f;
    std::optional<fair::Digest> dealSeed;
    DealCheck dealCheck = DealCheck::Pending;
    // The hand as it went, in this program's numbering, for the check and
    // the history.
    int selfIndex = -1;
    int dealerSeat = -1;
    CardVector dealtHand;
    HandRecord handSoFar;
    CardVector lastTable;

    // Translated on the main thread when the reader starts, so that the
    // reader never reads the language table.
    std::string lostConnectionText;
    std::string closedByServerText;
    bool readerStarted = false;
    std::string refusal;
};

} // namespace engine

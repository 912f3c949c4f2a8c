#pragma once

#include "proto/Frame.h"
#include "proto/Invitation.h"
#include "server/ClientLink.h"
#include "server/LobbyHooks.h"
#include "server/LobbyList.h"
#include "server/NameRules.h"
#include "server/Referee.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace server {

struct Client;
struct Table;

// Everything the game server knows: the users, the invitations in flight and
// the tables, and what each incoming message does to them. It runs on the
// event loop's thread only and writes through the clients' links; it never
// reads a socket, so tests and the fuzz target drive it without one.
//
// A client speaks only for itself: every message's sender must be the
// client's own name, except that a table owner speaks for its computer seats,
// the seats its guests left and its table's proxies, and an answer to an
// invitation carries the inviter's name. Anything else is dropped and
// counted.
class Lobby {
public:
    struct Settings {
        std::chrono::milliseconds invitationTimeout{30000};
        // The lobby list names at most this many users besides the reader, so
        // that it stays far below the data limit however many are connected.
        std::size_t listedUsers = 256;
        // Lists go out at most once in this interval, and less often when
        // that would pass LIST_BYTES_PER_SECOND.
        std::chrono::milliseconds listInterval{250};
        // Moves and deals are judged before they are relayed.
        bool referee = true;
    };

    static constexpr const char* SERVER_NAME = SERVER_LABEL;
    static constexpr std::size_t LIST_BYTES_PER_SECOND = 16 * 1024 * 1024;
    // Readers served in one turn of the event loop: a list for thousands
    // goes out in slices, so that moves are relayed in between. A list costs
    // the kernel some 10-20 us to hand over on loopback, so a slice holds the
    // loop for a few tenths of a millisecond at most.
    static constexpr std::size_t LIST_SLICE = 16;

    Lobby(Settings settings, StartTimer startTimer, LogLine log);
    ~Lobby();
    Lobby(const Lobby&) = delete;
    Lobby& operator=(const Lobby&) = delete;

    Client& connect(ClientLink& link);
    // The client leaves: its table dissolves, its invitations end.
    void disconnect(Client& client);
    // Answers a name with the line "OK", "NAME_EXIST" or "ERROR"; true for
    // "OK", after which the client's messages come to receive.
    bool registerName(Client& client, const std::string& name);
    // A line that is not the registration: answered "ERROR".
    void refuseLine(Client& client);
    // False when the client has sent too many messages in a row that were
    // dropped: its connection is to end.
    bool receive(Client& client, const msg::FrameView& frame);

    // A node of a cluster: the hooks hear what changes (none: the single
    // server).
    void setHooks(LobbyHooks* cluster) { hooks = cluster; }
    // A user of another node, mirrored here: listed, and invited through its
    // link to its node. False when the name is taken here.
    bool addRemote(ClientLink& link, const std::string& name, bool busy);
    void removeRemote(const std::string& name);
    // How busy a user is elsewhere: 0 free, 1 busy, 2 playing a hand. A
    // local user busy elsewhere has its messages diverted to that node.
    void setElsewhere(const std::string& name, int state);
    // A message of a remote user, for its table or invitation here.
    void receiveRemote(const std::string& name, const msg::Frame& frame);
    // Bytes from another node for a local user; false when there is none.
    bool deliverTo(const std::string& name, std::string bytes);
    // Ends a local user's connection.
    void closeUser(const std::string& name, const std::string& reason);
    // What this lobby holds of a user: 0 nothing, 1 an invitation or a seat,
    // 2 a seat at a full table; `owner` receives the table's owner.
    int involvement(const std::string& name, std::string* owner = nullptr) const;
    // -1: no such user; else 1 when it is local and busy, 0 when local and
    // free.
    int localBusy(const std::string& name) const;
    void forEachLocal(const std::function<void(const std::string&, bool busy)>& visit) const;

    // Users of this node (not those mirrored from others).
    std::size_t connectedUsers() const { return byName.size() - remoteUsers; }
    uint64_t droppedMessages() const { return dropped; }
    std::size_t tables() const { return tableCount; }
    uint64_t relayedMoves() const { return relayed; }

private:
    void onAsking(Client& client, const msg::FrameView& frame);
    void onAskUser(Client& client, const msg::FrameView& frame);
    void onAnswer(Client& client, const msg::FrameView& frame, bool accepted);
    void onAssignCards(Client& client, const msg::FrameView& frame);
    void onReceivedCards(Client& client, const msg::FrameView& frame);
    void onCardChoiced(Client& client, const msg::FrameView& frame);
    void onDealBytes(Client& client, const msg::FrameView& frame);
    void onContinue(Client& client, const msg::FrameView& frame);

    bool mayInvite(const Client& client) const;
    bool isBusy(const Client& client) const;
    // The owner speaks for the seats of its table that no human holds.
    bool speaksForSeat(const Client& client, std::string_view seatName) const;
    void seatPlayer(Client& owner, int seatIndex, const std::string& name, Client* human);
    void sendRecordToTable(Table& table, const std::string& from, const std::string& asked,
                           int seat);
    // The inviter's invitation ends; an invitee that holds it is told when
    // tellInvitee (it did not answer), and is offered the next held one.
    void endInvitation(Client& inviter, bool tellInvitee);
    void offer(Client& inviter);
    void offerNextHeld(Client& invitee);
    bool mayOfferHeld(const Client& inviter) const;
    void expire(const std::string& inviterName, uint64_t id);
    void leaveTable(Client& client);
    void vacateSeat(Client& client);
    void dissolveTable(Client& client);
    void nextHandWhenAllGoOn(Table& table);
    bool obeysReferee(Client& client, const msg::FrameView& frame, Referee::Verdict verdict);
    void drop(Client& client, const msg::FrameView& frame, const char* why);
    void dispatch(Client& client, const msg::FrameView& frame);

    void send(Client& to, std::string_view name, std::string_view from, const void* data,
              uint32_t size);
    void send(Client& to, std::string_view name, std::string_view from, const msg::Block& data);
    void send(Client& to, std::string_view name, std::string_view from, msg::DataView data);
    void publishList();
    void broadcastList();
    void sendListSlice();
    void sendList(Client& reader);
    std::vector<LobbyList::Entry> listEntries() const;
    // A user who may use the list: not playing a hand.
    static bool readsList(const Client& client);
    std::string label(const Client& client) const;

    Client* findLocal(const std::string& name) const;

    Settings settings;
    LobbyHooks* hooks = nullptr;
    StartTimer startTimer;
    LogLine log;
    std::unordered_map<Client*, std::unique_ptr<Client>> clients;
    std::map<std::string, Client*> byName;
    // What the last list showed, and who came to read it since and has none
    // yet.
    LobbyList list;
    std::vector<Client*> unlisted;
    // Someone joined, left or changed availability since the last look.
    bool listDirty = false;
    // The list differs from what everyone was sent last.
    bool listChanged = false;
    // Between two broadcasts; the next may start once it has ended.
    std::unique_ptr<Timer> listTimer;
    // The list going out: the last reader served, by name, and the call of
    // the next slice (set while a broadcast is under way).
    std::string broadcastCursor;
    std::unique_ptr<Timer> sliceTimer;
    uint64_t nextInvitation = 1;
    uint64_t nextComputer = 1;
    uint64_t dropped = 0;
    std::size_t tableCount = 0;
    uint64_t relayed = 0;
    std::size_t remoteUsers = 0;
};

} // namespace server

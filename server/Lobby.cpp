#include "server/Lobby.h"

#include "proto/Catalogue.h"
#include "proto/Layouts.h"
#include "server/DropTally.h"
#include "server/LogText.h"
#include "server/Referee.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <set>
#include <utility>
#include <vector>

namespace server {

// One connection's user. The name is empty until the registration succeeds.
struct Client {
    ClientLink* link = nullptr;
    std::string name;
    std::shared_ptr<Table> table;
    int seat = -1;
    // The invitation this client sent and that is not answered yet.
    std::unique_ptr<struct PendingInvitation> sent;
    // Who invited this client, while the answer is awaited.
    Client* invitedBy = nullptr;
    // Invitations to this client held back until it has answered the one it
    // holds, oldest first.
    std::vector<Client*> heldBy;
    DropTally drops;
    bool dropLimitPassed = false;
    // A user of another node, mirrored.
    bool remote = false;
    // How busy another node says this user is (0 free, 1 busy, 2 playing).
    int elsewhere = 0;
};

struct PendingInvitation {
    Client* invitee = nullptr;
    int seat = 0;
    uint64_t id = 0;
    std::unique_ptr<Timer> timer;
    // Not yet shown: the invitee is answering another one first.
    bool held = false;
};

// Four seats in the owner's numbering: seat 0 is the owner; a computer seat
// has a name and no human; an empty name is a free seat.
struct Table {
    std::array<std::string, 4> seats;
    std::array<Client*, 4> humans{};
    std::set<std::string> haveCards;
    std::set<Client*> continuing;
    Referee referee;

    bool isFull() const {
        return std::none_of(seats.begin(), seats.end(), [](auto& s) { return s.empty(); });
    }
    int seatOf(std::string_view name) const {
        for (int i = 0; i < 4; ++i) {
            if (seats[i] == name) {
                return i;
            }
        }
        return -1;
    }
};

namespace {

bool isComputerName(std::string_view name) {
    return name.starts_with(msg::COMPUTER_PREFIX);
}

msg::Invitation recordOf(const Table* table, const std::string& owner, const std::string& asked,
                         int seat) {
    msg::Invitation record;
    record.askedName = asked;
    record.targetSeat = seat;
    if (table) {
        record.seatNames = table->seats;
    } else {
        record.seatNames[0] = owner;
    }
    return record;
}

} // namespace

Lobby::Lobby(Settings settings, StartTimer startTimer, LogLine log)
    : settings(settings), startTimer(std::move(startTimer)), log(std::move(log)),
      list(settings.listedUsers) {}

Lobby::~Lobby() = default;

Client& Lobby::connect(ClientLink& link) {
    auto client = std::make_unique<Client>();
    client->link = &link;
    Client& handle = *client;
    clients.emplace(&handle, std::move(client));
    return handle;
}

void Lobby::disconnect(Client& client) {
    if (client.sent) {
        endInvitation(client, true);
    }
    // Whoever waits for this client's answer hears that it will not come.
    std::vector<Client*> waiting = client.heldBy;
    if (client.invitedBy) {
        waiting.push_back(client.invitedBy);
    }
    for (Client* inviter : waiting) {
        endInvitation(*inviter, false);
        send(*inviter, msg::ASKING_EXP, SERVER_NAME, nullptr, 0);
    }
    if (client.table) {
        leaveTable(client);
    }
    if (!client.name.empty()) {
        byName.erase(client.name);
        remoteUsers -= client.remote ? 1 : 0;
        listDirty = true;
        log(client.name + " left");
        if (hooks && !client.remote) {
            hooks->left(client.name);
        }
    }
    std::erase(unlisted, &client);
    clients.erase(&client);
    publishList();
}

bool Lobby::registerName(Client& client, const std::string& name) {
    const char* answer = msg::REGISTER_OK;
    NameVerdict verdict = judgeName(name);
    if (verdict == NameVerdict::Malformed) {
        answer = msg::REGISTER_ERROR;
        log("name " + escapeForLog(name) + " refused from " + client.link->peer());
    } else if (verdict == NameVerdict::Reserved || byName.count(name) != 0) {
        answer = msg::REGISTER_NAME_EXIST;
        log("name " + name + " not available to " + client.link->peer());
    } else if (!client.link->claimRegisteredSlot()) {
        answer = msg::REGISTER_ERROR;
        log("name " + name + " refused: too many users from " + client.link->peer());
    }
    client.link->deliver(std::string(answer) + "\r\n");
    if (answer != msg::REGISTER_OK) {
        return false;
    }
    client.name = name;
    byName.emplace(name, &client);
    listDirty = true;
    log(name + " registered from " + client.link->peer());
    if (hooks) {
        hooks->registered(name);
    }
    // The newcomer gets the list even when nobody else's changes.
    unlisted.push_back(&client);
    publishList();
    return true;
}

void Lobby::refuseLine(Client& client) {
    log("registration expected from " + client.link->peer());
    client.link->deliver(std::string(msg::REGISTER_ERROR) + "\r\n");
}

bool Lobby::receive(Client& client, const msg::FrameView& frame) {
    if (hooks && client.elsewhere != 0 && !client.remote) {
        hooks->divert(client.name, frame);
        return true;
    }
    uint64_t droppedBefore = dropped;
    dispatch(client, frame);
    publishList();
    if (dropped == droppedBefore) {
        client.drops.passed();
        return true;
    }
    return !client.dropLimitPassed;
}

void Lobby::dispatch(Client& client, const msg::FrameView& frame) {
    std::string_view name = frame.name;
    // Answers to an invitation carry the inviter's name; every other message
    // the client's own, or a seat its table's owner speaks for (checked by
    // the handlers).
    if (name == msg::USER_HAVE_ACCEPTED || name == msg::USER_HAVE_REJECTED) {
        onAnswer(client, frame, name == msg::USER_HAVE_ACCEPTED);
    } else if (name == msg::ASSIGN_CARDS) {
        onAssignCards(client, frame);
    } else if (name == msg::RECEVED_CARDS) {
        onReceivedCards(client, frame);
    } else if (name == msg::CARD_CHOICED) {
        onCardChoiced(client, frame);
    } else if (frame.from != client.name) {
        drop(client, frame, "sender is not the client");
    } else if (name == msg::ASKING) {
        onAsking(client, frame);
    } else if (name == msg::ASK_USER) {
        onAskUser(client, frame);
    } else if (name == msg::CONTINUE_GAME) {
        onContinue(client, frame);
    } else if (name == msg::DEAL_COMMIT || name == msg::DEAL_REVEAL) {
        onDealBytes(client, frame);
    } else {
        drop(client, frame, "not a message for the server");
    }
}

void Lobby::onAsking(Client& client, const msg::FrameView& frame) {
    auto value = msg::decodeInt(frame.data.data(), frame.data.size());
    if (!value) {
        drop(client, frame, "not an int");
    } else if (*value == msg::ASKING_FREE_SEAT) {
        int answer = mayInvite(client) ? msg::ASKING_MAY_CHOOSE : msg::ASKING_GIVE_UP;
        send(client, msg::ASKING, SERVER_NAME, msg::encodeInt(answer));
    } else if (*value == msg::ASKING_GIVE_UP && client.sent) {
        log(client.name + " gave up the invitation");
        endInvitation(client, true);
    }
}

void Lobby::onAskUser(Client& client, const msg::FrameView& frame) {
    auto asked = msg::Invitation::decode(frame.data.data(), frame.data.size());
    if (!asked) {
        drop(client, frame, "not an invitation");
        return;
    }
    int seat = asked->targetSeat;
    if (!mayInvite(client) || seat < 1 || seat > 3 ||
        (client.table && !client.table->seats[seat].empty())) {
        drop(client, frame, "no free seat to offer");
        return;
    }
    const std::string& invited = asked->askedName;
    if (invited == msg::COMPUTER_REQUEST) {
        std::string computer = msg::COMPUTER_PREFIX + std::to_string(nextComputer++);
        seatPlayer(client, seat, computer, nullptr);
        sendRecordToTable(*client.table, client.name, invited, seat);
        return;
    }
    auto found = byName.find(invited);
    if (found == byName.end()) {
        log(client.name + " invited unknown " + escapeForLog(invited));
        send(client, msg::ASKING_EXP, SERVER_NAME, nullptr, 0);
        return;
    }
    Client& invitee = *found->second;
    // A user answering another invitation gets this one once that is answered; a user at a
    // table or inviting someone is busy.
    const bool answering = invitee.invitedBy && !invitee.table && !invitee.sent;
    if (&invitee == &client || (isBusy(invitee) && !answering)) {
        log(client.name + " invited busy " + invited);
        send(client, msg::ASKING_WAIT, SERVER_NAME, nullptr, 0);
        return;
    }
    auto pending = std::make_unique<PendingInvitation>();
    pending->invitee = &invitee;
    pending->seat = seat;
    pending->id = nextInvitation++;
    pending->timer =
        startTimer(settings.invitationTimeout,
                   [this, inviter = client.name, id = pending->id] { expire(inviter, id); });
    pending->held = answering;
    client.sent = std::move(pending);
    listDirty = true;
    if (answering) {
        invitee.heldBy.push_back(&client);
        log(client.name + " invited " + invited + " to seat " + std::to_string(seat) +
            ", held until " + invited + " answers " + invitee.invitedBy->name);
        return;
    }
    offer(client);
}

// Shows the invitee the invitation the inviter holds.
void Lobby::offer(Client& inviter) {
    PendingInvitation& pending = *inviter.sent;
    Client& invitee = *pending.invitee;
    pending.held = false;
    invitee.invitedBy = &inviter;
    log(inviter.name + " invited " + invitee.name + " to seat " + std::to_string(pending.seat));
    msg::Block record =
        recordOf(inviter.table.get(), inviter.name, invitee.name, pending.seat).encode();
    send(invitee, msg::ASK_USER, inviter.name, record);
}

// The invitee is free to answer the next held invitation, or, seated at a
// table now, none of them.
void Lobby::offerNextHeld(Client& invitee) {
    while (!invitee.heldBy.empty() && !invitee.invitedBy) {
        Client& next = *invitee.heldBy.front();
        if (invitee.table || !mayOfferHeld(next)) {
            endInvitation(next, false);
            send(next, msg::ASKING_WAIT, SERVER_NAME, nullptr, 0);
            continue;
        }
        invitee.heldBy.erase(invitee.heldBy.begin());
        offer(next);
    }
}

// A held invitation still offers a free seat.
bool Lobby::mayOfferHeld(const Client& inviter) const {
    const int seat = inviter.sent->seat;
    return !inviter.table || (inviter.seat == 0 && inviter.table->seats[seat].empty());
}

void Lobby::onAnswer(Client& client, const msg::FrameView& frame, bool accepted) {
    Client* inviter = client.invitedBy;
    if (!inviter || frame.from != inviter->name) {
        drop(client, frame, "no invitation from that user");
        return;
    }
    int seat = inviter->sent->seat;
    // Seated first, so that the invitations held for the invitee end rather than follow.
    if (accepted) {
        seatPlayer(*inviter, seat, client.name, &client);
    }
    endInvitation(*inviter, false);
    if (!accepted) {
        log(client.name + " refused " + inviter->name);
        msg::Block record =
            recordOf(inviter->table.get(), inviter->name, client.name, seat).encode();
        send(*inviter, msg::USER_HAVE_REJECTED, client.name, record);
        return;
    }
    sendRecordToTable(*inviter->table, inviter->name, client.name, seat);
}

void Lobby::onAssignCards(Client& client, const msg::FrameView& frame) {
    Table* table = client.table.get();
    int guestSeat = table ? table->seatOf(frame.from) : -1;
    if (client.seat != 0 || frame.target != frame.from || guestSeat < 1 ||
        !table->humans[guestSeat]) {
        drop(client, frame, "not the owner handing a guest its cards");
        return;
    }
    auto cards = msg::decodeHand(frame.data.data(), frame.data.size());
    if (!cards) {
        drop(client, frame, "not a hand");
        return;
    }
    if (settings.referee && !obeysReferee(client, frame, table->referee.deal(guestSeat, *cards))) {
        return;
    }
    send(*table->humans[guestSeat], msg::ASSIGN_CARDS, frame.from, frame.data);
}

void Lobby::onReceivedCards(Client& client, const msg::FrameView& frame) {
    Table* table = client.table.get();
    if (!table || !table->isFull() ||
        (frame.from != client.name && !speaksForSeat(client, frame.from))) {
        drop(client, frame, "not a seat of the client's table");
        return;
    }
    table->haveCards.emplace(frame.from);
    if (table->haveCards.size() < table->seats.size()) {
        return;
    }
    table->haveCards.clear();
    log("table of " + table->seats[0] + ": every seat has its cards");
    for (Client* human : table->humans) {
        if (human) {
            send(*human, msg::ALL_USER_HAVE_CARDS, SERVER_NAME, nullptr, 0);
        }
    }
}

void Lobby::onCardChoiced(Client& client, const msg::FrameView& frame) {
    Table* table = client.table.get();
    if (!table || !table->isFull() || frame.target != frame.from ||
        (frame.from != client.name && !speaksForSeat(client, frame.from))) {
        drop(client, frame, "not a move of the client's seats");
        return;
    }
    auto move = msg::decodeMove(frame.data.data(), frame.data.size());
    if (!move) {
        drop(client, frame, "not a move");
        return;
    }
    if (settings.referee &&
        !obeysReferee(client, frame, table->referee.play(table->seatOf(frame.from), *move))) {
        return;
    }
    ++relayed;
    for (Client* human : table->humans) {
        if (human && human != &client) {
            send(*human, msg::CARD_CHOICED, frame.from, frame.data);
        }
    }
}

// A commitment or a reveal of the fair deal goes to the other humans of the
// sender's table, and nowhere else.
void Lobby::onDealBytes(Client& client, const msg::FrameView& frame) {
    Table* table = client.table.get();
    if (!table || !table->isFull() || frame.data.size() != msg::DIGEST_BYTES) {
        drop(client, frame, "not a deal's bytes at a full table");
        return;
    }
    for (Client* human : table->humans) {
        if (human && human != &client) {
            send(*human, frame.name, client.name, frame.data);
        }
    }
}

void Lobby::onContinue(Client& client, const msg::FrameView& frame) {
    auto value = msg::decodeInt(frame.data.data(), frame.data.size());
    Table* table = client.table.get();
    if (!value || !table || (*value == 1 && !table->isFull())) {
        drop(client, frame, "no hand to go on with");
        return;
    }
    if (*value != 1) {
        log(client.name + " stops playing");
        dissolveTable(client);
        return;
    }
    send(client, msg::CLOSE, SERVER_NAME, nullptr, 0);
    table->continuing.insert(&client);
    nextHandWhenAllGoOn(*table);
}

// Once every human left at the table has said yes. A seat its guest left is
// a computer seat of the owner's from this hand on, under a computer's name.
void Lobby::nextHandWhenAllGoOn(Table& table) {
    auto humans = std::count_if(table.humans.begin(), table.humans.end(),
                                [](Client* human) { return human != nullptr; });
    if (table.continuing.empty() || static_cast<long>(table.continuing.size()) < humans) {
        return;
    }
    table.continuing.clear();
    table.haveCards.clear();
    table.referee.nextHand();
    for (int seat = 1; seat < 4; ++seat) {
        if (!table.humans[seat] && !isComputerName(table.seats[seat])) {
            table.seats[seat] = msg::COMPUTER_PREFIX + std::to_string(nextComputer++);
        }
    }
    log("table of " + table.seats[0] + ": next hand");
    // The record that completed the table, again: the last seat filled.
    msg::Block record = recordOf(&table, "", table.seats[3], 3).encode();
    for (Client* human : table.humans) {
        if (human) {
            send(*human, msg::USER_HAVE_ACCEPTED, table.seats[0], record);
        }
    }
}

// The sender owns a table with a free seat, or sits at none, and has no
// invitation in flight either way.
bool Lobby::mayInvite(const Client& client) const {
    if (client.sent || client.invitedBy) {
        return false;
    }
    return !client.table || (client.seat == 0 && !client.table->isFull());
}

bool Lobby::isBusy(const Client& client) const {
    return client.table || client.sent || client.invitedBy || client.elsewhere != 0;
}

// The computer seats, and the seats their guests left.
bool Lobby::speaksForSeat(const Client& client, std::string_view seatName) const {
    if (client.seat != 0 || !client.table) {
        return false;
    }
    const int seat = client.table->seatOf(seatName);
    return seat > 0 && !client.table->humans[seat];
}

void Lobby::seatPlayer(Client& owner, int seatIndex, const std::string& name, Client* human) {
    if (!owner.table) {
        owner.table = std::make_shared<Table>();
        owner.table->seats[0] = owner.name;
        owner.table->humans[0] = &owner;
        owner.seat = 0;
        ++tableCount;
    }
    Table& table = *owner.table;
    listDirty = true;
    table.seats[seatIndex] = name;
    table.humans[seatIndex] = human;
    if (human) {
        human->table = owner.table;
        human->seat = seatIndex;
    }
    log("table of " + owner.name + ": " + name + " at seat " + std::to_string(seatIndex) +
        (table.isFull() ? ", table complete" : ""));
}

void Lobby::sendRecordToTable(Table& table, const std::string& from, const std::string& asked,
                              int seat) {
    msg::Block record = recordOf(&table, "", asked, seat).encode();
    for (Client* human : table.humans) {
        if (human) {
            send(*human, msg::USER_HAVE_ACCEPTED, from, record);
        }
    }
}

void Lobby::endInvitation(Client& inviter, bool tellInvitee) {
    std::unique_ptr<PendingInvitation> pending = std::move(inviter.sent);
    listDirty = true;
    if (!pending || !pending->invitee) {
        return;
    }
    Client& invitee = *pending->invitee;
    if (pending->held) {
        std::erase(invitee.heldBy, &inviter);
        return;
    }
    invitee.invitedBy = nullptr;
    if (tellInvitee) {
        send(invitee, msg::INVITATION_ENDED, inviter.name, nullptr, 0);
    }
    offerNextHeld(invitee);
}

void Lobby::expire(const std::string& inviterName, uint64_t id) {
    auto found = byName.find(inviterName);
    if (found == byName.end() || !found->second->sent || found->second->sent->id != id) {
        return;
    }
    Client& inviter = *found->second;
    log("invitation of " + inviter.name + " to " + inviter.sent->invitee->name + " expired");
    endInvitation(inviter, true);
    send(inviter, msg::ASKING_EXP, SERVER_NAME, nullptr, 0);
    publishList();
}

// A guest who goes from a full table leaves its seat to the owner's computer
// player; anyone else going ends the table.
void Lobby::leaveTable(Client& client) {
    if (client.seat > 0 && client.table->isFull()) {
        vacateSeat(client);
    } else {
        dissolveTable(client);
    }
}

// The others at the table are told, and from then on the owner speaks for
// the seat, which keeps the guest's name until the hand is over.
void Lobby::vacateSeat(Client& client) {
    std::shared_ptr<Table> table = client.table;
    const int seat = client.seat;
    table->humans[seat] = nullptr;
    table->continuing.erase(&client);
    if (!readsList(client)) {
        unlisted.push_back(&client);
    }
    client.table.reset();
    client.seat = -1;
    listDirty = true;
    log("table of " + table->seats[0] + ": " + client.name + " left seat " + std::to_string(seat) +
        " to the computer");
    for (Client* human : table->humans) {
        if (human) {
            send(*human, msg::SEAT_TAKEN_OVER, client.name, nullptr, 0);
        }
    }
    nextHandWhenAllGoOn(*table);
}

// The table dissolves: the other humans hear who left, sit at none, and
// their programs' readers end ("CLOSE"), so that each goes back to the lobby
// on its connection; so does the program of a user who chose to stop.
void Lobby::dissolveTable(Client& client) {
    std::shared_ptr<Table> table = client.table;
    listDirty = true;
    --tableCount;
    for (Client* human : table->humans) {
        if (!human) {
            continue;
        }
        if (!readsList(*human)) {
            unlisted.push_back(human);
        }
        if (human != &client) {
            send(*human, msg::USER_HAVE_EXITED, client.name, nullptr, 0);
        }
        send(*human, msg::CLOSE, SERVER_NAME, nullptr, 0);
        if (human->seat == 0 && human->sent) {
            endInvitation(*human, true);
        }
        human->table.reset();
        human->seat = -1;
    }
    log("table of " + table->seats[0] + " dissolved");
}

// A refused move is never relayed: its sender is warned, and a second
// offence at the table ends its seat as if it had left.
bool Lobby::obeysReferee(Client& client, const msg::FrameView& frame, Referee::Verdict verdict) {
    if (verdict == Referee::Verdict::Accepted) {
        return true;
    }
    const std::string why = Referee::reason(verdict);
    drop(client, frame, why.c_str());
    send(client, msg::WARNING, SERVER_NAME, msg::encodeText("move refused: " + why));
    if (client.table->referee.offend(client.seat) >= 2) {
        log(client.name + " refused a second time: the seat is left");
        leaveTable(client);
    }
    return false;
}

void Lobby::drop(Client& client, const msg::FrameView& frame, const char* why) {
    ++dropped;
    std::string who = label(client);
    if (!client.drops.count("dropped " + escapeForLog(frame.name, 32) + " from " + who + ": " + why,
                            "messages dropped from " + who, startTimer, log)) {
        client.dropLimitPassed = true;
    }
}

void Lobby::send(Client& to, std::string_view name, std::string_view from, const void* data,
                 uint32_t size) {
    to.link->deliverFrame(name, from, to.name, data, size);
}

void Lobby::send(Client& to, std::string_view name, std::string_view from, const msg::Block& data) {
    send(to, name, from, data.data(), data.size());
}

void Lobby::send(Client& to, std::string_view name, std::string_view from, msg::DataView data) {
    send(to, name, from, data.data(), data.size());
}

// The list shows available users first, each part in name order, cut after
// `listedUsers` entries; it goes to the users not playing a hand. A newcomer
// (or a user back from a table) gets the list at once; a change goes to every
// reader at once too, unless a list went out less than `listInterval` ago:
// then the changes of that interval go out together when it ends. With many
// readers the interval stretches so that the lists stay within
// LIST_BYTES_PER_SECOND, however fast users come and go. A list for many
// readers goes out in slices, and the next one starts only once it has
// reached everyone.
void Lobby::publishList() {
    if (!listDirty) {
        return;
    }
    if (hooks) {
        hooks->changed();
    }
    listDirty = false;
    if (list.update(listEntries())) {
        listChanged = true;
    }
    for (Client* newcomer : unlisted) {
        sendList(*newcomer);
    }
    unlisted.clear();
    if (listChanged && !listTimer && !sliceTimer) {
        broadcastList();
    }
}

std::vector<LobbyList::Entry> Lobby::listEntries() const {
    std::vector<LobbyList::Entry> entries;
    for (bool busy : {false, true}) {
        for (const auto& [name, client] : byName) {
            if (entries.size() == list.capacity()) {
                return entries;
            }
            if (isBusy(*client) == busy) {
                entries.emplace_back(name, busy);
            }
        }
    }
    return entries;
}

void Lobby::broadcastList() {
    listChanged = false;
    broadcastCursor.clear();
    auto budgetMs =
        static_cast<long>(byName.size() * (list.bytes() + 64) * 1000 / LIST_BYTES_PER_SECOND);
    auto wait = std::max(settings.listInterval, std::chrono::milliseconds(budgetMs));
    listTimer = startTimer(wait, [this] {
        std::unique_ptr<Timer> ended = std::move(listTimer);
        if (listChanged && !sliceTimer) {
            broadcastList();
        }
    });
    sendListSlice();
}

// The readers go in name order from where the last slice stopped, so nothing
// is copied when a broadcast starts: a reader who left since is not there, one
// who came after the cursor gets this list too (besides its own). Each gets
// the list as it is when its turn comes; if it changed meanwhile, the
// readers before had an older one, and another broadcast follows.
void Lobby::sendListSlice() {
    auto next = byName.upper_bound(broadcastCursor);
    std::size_t sent = 0;
    for (; next != byName.end() && sent < LIST_SLICE; ++next) {
        if (readsList(*next->second)) {
            sendList(*next->second);
            ++sent;
        }
    }
    if (next == byName.end()) {
        if (listChanged && !listTimer) {
            broadcastList();
        }
        return;
    }
    broadcastCursor = std::prev(next)->first;
    sliceTimer = startTimer(std::chrono::milliseconds(0), [this] {
        std::unique_ptr<Timer> ended = std::move(sliceTimer);
        sendListSlice();
    });
}

void Lobby::sendList(Client& reader) {
    if (reader.remote) {
        return;
    }
    std::string text = list.textFor(reader.name);
    send(reader, msg::UPDATE_LIST, SERVER_NAME, text.data(), static_cast<uint32_t>(text.size()));
}

bool Lobby::readsList(const Client& client) {
    return !client.remote && client.elsewhere < 2 && (!client.table || !client.table->isFull());
}

std::string Lobby::label(const Client& client) const {
    return client.name.empty() ? client.link->peer() : client.name;
}

bool Lobby::addRemote(ClientLink& link, const std::string& name, bool busy) {
    if (byName.count(name) != 0) {
        return false;
    }
    Client& client = connect(link);
    client.name = name;
    client.remote = true;
    client.elsewhere = busy ? 1 : 0;
    byName.emplace(name, &client);
    ++remoteUsers;
    listDirty = true;
    publishList();
    return true;
}

void Lobby::removeRemote(const std::string& name) {
    auto found = byName.find(name);
    if (found != byName.end() && found->second->remote) {
        disconnect(*found->second);
    }
}

void Lobby::setElsewhere(const std::string& name, int state) {
    auto found = byName.find(name);
    if (found == byName.end() || found->second->elsewhere == state) {
        return;
    }
    Client& client = *found->second;
    bool wasReading = readsList(client);
    client.elsewhere = state;
    if (!wasReading && readsList(client)) {
        unlisted.push_back(&client);
    }
    listDirty = true;
    publishList();
}

void Lobby::receiveRemote(const std::string& name, const msg::Frame& frame) {
    auto found = byName.find(name);
    if (found != byName.end() && found->second->remote) {
        receive(*found->second, frame.view());
    }
}

bool Lobby::deliverTo(const std::string& name, std::string bytes) {
    Client* client = findLocal(name);
    if (client) {
        client->link->deliver(std::move(bytes));
    }
    return client != nullptr;
}

void Lobby::closeUser(const std::string& name, const std::string& reason) {
    if (Client* client = findLocal(name)) {
        client->link->close(reason);
    }
}

int Lobby::involvement(const std::string& name, std::string* owner) const {
    auto found = byName.find(name);
    if (found == byName.end()) {
        return 0;
    }
    const Client& client = *found->second;
    if (client.table) {
        if (owner) {
            *owner = client.table->seats[0];
        }
        return client.table->isFull() ? 2 : 1;
    }
    return client.sent || client.invitedBy ? 1 : 0;
}

int Lobby::localBusy(const std::string& name) const {
    const Client* client = findLocal(name);
    return client ? (isBusy(*client) ? 1 : 0) : -1;
}

void Lobby::forEachLocal(const std::function<void(const std::string&, bool busy)>& visit) const {
    for (const auto& [name, client] : byName) {
        if (!client->remote) {
            visit(name, isBusy(*client));
        }
    }
}

Client* Lobby::findLocal(const std::string& name) const {
    auto found = byName.find(name);
    return found == byName.end() || found->second->remote ? nullptr : found->second;
}

} // namespace server

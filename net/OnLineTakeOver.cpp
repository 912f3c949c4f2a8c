// The online engine when a guest leaves a full table: the server tells every
// program left there ("SEAT_TAKEN_OVER", from the guest's name), each tells
// its user, and the owner plays the seat from its next card on with a
// computer player of the level set, under the guest's name, so that the
// other programs' proxies of the guest go on receiving its moves. A guest
// gone before the deal was agreed ends the table instead.
#include "net/OnLine.h"

#include "msg/Bus.h"
#include "net/PlayerOnLine.h"
#include "net/TCPSock.h"
#include "proto/Catalogue.h"
#include "proto/Layouts.h"
#include "support/Config.h"
#include "support/LangKeys.h"
#include "support/LogFile.h"

#include <algorithm>

namespace engine {

void OnLine::takeOverSeat(const std::string& leaver) {
    const std::string note = leaver + getLangFile().get(langkey::computerPlaysFor) + leaver;
    msg::send(msg::ONLINE_SENDER, msg::MAIN_GAME, msg::INFO, msg::encodeText(note));
    leavers.insert(leaver);
    PlayerOnLine* proxy = proxyNamed(leaver);
    if (invitation.seatNames[0] != userName() || !proxy) {
        return;
    }
    // Without the guest's bytes there is no fair deal to play: the owner
    // stops, which ends the table for everyone.
    if (!dealSeed && agreementBegun && agreement.revealsText()[proxy->id].empty()) {
        msg::Block stop = msg::encodeInt(0);
        post(userName(), msg::CONTINUE_GAME, stop.release(), msg::INT_BYTES, true);
        endTable(leaver);
        return;
    }
    LOG_INFO(leaver + " left the table: the computer plays the seat from its next card on");
    leftSeats.push_back(proxy->id);
}

// A move the guest made before it left is still played as it came: the
// computer sits down only once the proxy has none under way.
void OnLine::seatComputersForLeavers() {
    std::erase_if(leftSeats, [this](int seat) {
        auto* proxy = dynamic_cast<PlayerOnLine*>(players[seat]);
        if (proxy && proxy->moveUnderWay()) {
            return false;
        }
        if (proxy) {
            seatComputerFor(seat);
        }
        return true;
    });
}

// The computer player learns the hand as the seat would have: the cards
// dealt to it, then every play so far, its own taken out of the hand as it
// goes; it keeps what the seat has taken and its sweeps.
void OnLine::seatComputerFor(int seat) {
    Player* proxy = players[seat];
    const std::string name = proxy->name;
    const CardVector taken = proxy->takenCards;
    const int sweeps = proxy->zirlaCount;
    const int pause = proxy->sweepPause;
    const std::optional<Hands> deal = knownDeal();
    // The proxy leaves the bus before the computer's mailbox takes its name.
    delete proxy;
    ComputerPlayer* computer = newComputerPlayer(seat);
    players[seat] = computer;
    computer->initRemote(seat, name, socket);
    computer->assignCards(deal ? (*deal)[seat] : CardVector(), ordersDecreasing);
    CardVector tableThen;
    for (const Move& move : handSoFar.moves) {
        CardVector combination;
        if (move.takes.empty()) {
            CardVector before = tableThen;
            before.push_back(move.card);
            tableThen.clear();
            insertSorted(before, tableThen, ordersDecreasing);
        } else {
            combination.push_back(move.card);
            combination.insert(combination.end(), move.takes.begin(), move.takes.end());
            removeCards(tableThen, move.takes);
        }
        if (move.seat == seat) {
            removeCards(computer->hand, CardVector{move.card});
        }
        computer->cardPlayed(combination, tableThen, move.seat, move.round);
    }
    computer->cardCount = static_cast<int>(computer->hand.size());
    computer->takenCards = taken;
    computer->zirlaCount = sweeps;
    computer->sweepPause = pause;
    computer->isMyTurn = currentSeat == seat;
    // Cards dealt but not yet acknowledged for the guest are acknowledged
    // for it, or the hand would never start.
    if (!allHaveCards && deal && computer->remoteMailbox) {
        computer->remoteMailbox->post(name, msg::RECEVED_CARDS, nullptr, 0, true);
    }
    if (currentSeat == seat && pause == 0) {
        computer->chooseCard(-1.0f, table);
    }
}

} // namespace engine

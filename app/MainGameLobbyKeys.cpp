#include "app/MainGame.h"

#include "net/LobbyView.h"
#include "net/OnLine.h"
#include "proto/Catalogue.h"
#include "support/LangKeys.h"

// The lobby for a user without a mouse: the seats are chosen and a pending invitation is
// withdrawn by keys, and the Read Table key reads the lobby as it stands.

engine::LobbyView MainGame::lobbyView() const {
    engine::LobbyView view;
    view.dealerSeat = dealerSeat;
    view.askingState = askingState;
    if (askingState >= msg::ASKING_MAY_CHOOSE) {
        view.pendingName = pendingName;
        view.secondsLeft = invitationSecondsLeft();
    }
    if (const auto* table = dynamic_cast<const engine::OnLine*>(engine.get())) {
        view.freeUsers = table->getFreeUsers();
    }
    return view;
}

bool MainGame::inLobby() const {
    return isOnlineGame() && !engine->isInitialized() && dealerSeat == -1;
}

bool MainGame::lobbyKey(TableKey key) {
    if (key.kind == TableKey::Cancel) {
        if (!engine::invitationPending(lobbyView())) {
            return false;
        }
        cancelInvitation();
        announce(engine::lobbyHint(lobbyView()));
        return true;
    }
    // Keys 1, 2 and 3 name the seats by their numbers: left, opposite, right.
    if (key.kind != TableKey::Card || key.card < 0 || key.card >= engine::SeatCount - 1) {
        return false;
    }
    const int seat = key.card + 1;
    if (askingState != 0 || engine->getPlayer(seat) != nullptr) {
        // Nothing to choose now: the user hears why.
        announce(engine->getPlayer(seat) != nullptr ? translate(langkey::seatTaken)
                                                    : engine::lobbyHint(lobbyView()));
        return true;
    }
    lobbySeatChosen(seat);
    return true;
}

std::string MainGame::lobbySpeech() {
    const engine::LobbyView view = lobbyView();
    std::string names;
    for (const std::string& line : engine::lobbyListLines(view.freeUsers, view.freeUsers.size())) {
        names += (names.empty() ? "" : ", ") + line;
    }
    // The note that nobody is free ends its own sentence.
    const bool ended = !names.empty() && names.back() == '.';
    return engine::lobbyHint(view) + ". " + translate(langkey::onlineNow) + " " + names +
           (ended ? " " : ". ") + translate(langkey::lobbyKeys);
}

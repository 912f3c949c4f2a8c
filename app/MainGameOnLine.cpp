#include "app/MainGame.h"

// The lobby and the online hands. This build has no online engine: an online
// game cannot start, messages of the lobby go unanswered, clicks on seats do
// nothing, and a hand's end never waits for a connection.

bool MainGame::newGameOnLine() {
    return false;
}

std::optional<bool> MainGame::onlineMessage(const msg::Message&) {
    return std::nullopt;
}

void MainGame::checkInvitationTimeOut(float) {}

void MainGame::lobbyClick(int, int) {}

bool MainGame::isOnlineGame() const {
    return false;
}

std::optional<bool> MainGame::afterOnlineHand(bool) {
    return std::nullopt;
}

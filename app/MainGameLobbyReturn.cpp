#include "app/MainGame.h"

#include "msg/Layouts.h"
#include "net/OnLine.h"
#include "support/LangKeys.h"
#include "support/LogFile.h"

#include <chrono>

// The end of an online table: the user keeps the connection and the name
// registered with it, and goes back to the lobby with one message saying
// who left and, when the hand was played out, its score.

namespace {

// How long the server's "CLOSE" may take once the table has ended.
constexpr std::chrono::seconds closeLimit{10};

} // namespace

bool MainGame::onlineTableEnded() const {
    const auto* table = dynamic_cast<const engine::OnLine*>(engine.get());
    return table && table->hasTableEnded();
}

std::optional<bool> MainGame::tableEnded(const msg::Message& message) {
    const bool atThisTable = onlineTableEnded();
    std::string text = msg::decodeText(message.data, message.size) + "\r\n\r\n";
    // The score of a hand this table played out; a table ended between hands
    // has none of its own.
    if (atThisTable && showResult != 0 && engine->getCurrentSeat() == -1 &&
        engine->getRoundCounter() > 0) {
        text += description().shortScore(*engine, team1Total, team2Total, hintsUsed) + "\r\n\r\n";
    }
    text += translate(langkey::backInLobby);
    if (!tableStopped) {
        announce(text);
        window->messageBox(text, translate(langkey::tableEndedCaption));
    }
    if (atThisTable && !backToLobby()) {
        gameNotStarted();
        return true;
    }
    // A notice that comes once the lobby is on show has nothing more to end.
    dealerSeat = -1;
    repaintWindow();
    return true;
}

bool MainGame::backToLobby() {
    auto* finished = dynamic_cast<engine::OnLine*>(engine.get());
    if (!finished) {
        return false;
    }
    const auto limit = std::chrono::steady_clock::now() + closeLimit;
    while (finished->isRunning()) {
        if (std::chrono::steady_clock::now() > limit) {
            LOG_WARNING("the server did not close the table's messages");
            return false;
        }
        window->pause(20);
    }
    // A new table: its owner deals first, and its games start from nothing.
    dealerSeat = -1;
    team1Total = 0;
    team2Total = 0;
    showResult = 0;
    onlineHands = 0;
    tableStopped = false;
    return continueGameOnLine();
}

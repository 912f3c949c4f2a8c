#include "app/MainGame.h"

#include "engine/PlayerUser.h"
#include "msg/Block.h"
#include "msg/Bus.h"
#include "msg/Catalogue.h"
#include "msg/Layouts.h"
#include "platform/SelectDialog.h"
#include "support/LangKeys.h"
#include "support/LogFile.h"

#include <cstring>
#include <vector>

bool MainGame::ilde() {
    // Unsigned difference: the clock's wrap-around still gives a small value.
    const float elapsed = static_cast<float>(static_cast<uint32_t>(window->tickCount() - lastTick));
    checkInvitationTimeOut(elapsed);
    std::unique_ptr<msg::Message> message = getMessage();
    if (message && message->valid) {
        if (std::optional<bool> result = dispatch(*message)) {
            return *result;
        }
    }
    // Online every program at a table keeps the game's own times.
    stepEngine(isOnlineGame() ? elapsed : elapsed * timeScale);
    lastTick = window->tickCount();
    return true;
}

std::optional<bool> MainGame::dispatch(const msg::Message& message) {
    const std::string& name = message.name;
    if (name == msg::ERROR || name == msg::WARNING || name == msg::INFO ||
        name == msg::ASKING_WAIT || name == msg::ASKING_EXP) {
        return showNotice(message);
    }
    if (name == msg::START_TURN) {
        userTurn = true;
        announce(translate(langkey::yourTurn));
        return std::nullopt;
    }
    if (name == msg::SELECT_COMBINATION) {
        chooseCombination(message);
        return std::nullopt;
    }
    if (name == msg::END_GAME) {
        return endOfHand();
    }
    return onlineMessage(message);
}

std::optional<bool> MainGame::showNotice(const msg::Message& message) {
    const std::string& name = message.name;
    const std::string text = msg::decodeText(message.data, message.size);
    if (name == msg::ERROR) {
        char entry[1024];
        std::snprintf(entry, sizeof entry, "ERROR in %s: %s\n", message.from.c_str(), text.c_str());
        LOG_ERROR_AS("MainGame::ilde", entry);
        window->messageBox(text, "Internal Error");
        return false;
    }
    if (name == msg::WARNING) {
        char entry[1024];
        std::snprintf(entry, sizeof entry, "WARNING in %s: %s\n", message.from.c_str(),
                      text.c_str());
        logEntryAs(LogFile::LOG_WARNING, "MainGame::ilde", __LINE__, entry);
        window->messageBox(text, "WARNING");
        deleteGame();
        repaintWindow();
        return true;
    }
    if (name == msg::INFO) {
        window->messageBox(text, "INFO");
    } else {
        // The server holds no invitation of this program any more: the program's own wait
        // for it ends, so that it does not report the expiry a second time.
        if (askingState > msg::ASKING_FREE_SEAT) {
            askingState = 0;
            invitedSeat = -1;
            repaintWindow();
        }
        // "ASKING_WAIT" and "ASKING_EXP" are keys of the language table.
        window->messageBox(translate(name), "INFO");
    }
    return true;
}

void MainGame::chooseCombination(const msg::Message& message) {
    // Only the request of the user's player of this very game is answered:
    // one left over from a game already deleted names a list that is gone,
    // and a block of any other origin is never followed.
    auto* user = engine ? dynamic_cast<engine::PlayerUser*>(engine->getPlayer(0)) : nullptr;
    engine::CombinationChoice choice;
    if (!user || message.from != user->getName() || !message.data ||
        message.size != sizeof choice) {
        return;
    }
    std::memcpy(&choice, message.data, sizeof choice);
    if (!choice.combinations || choice.combinations != user->offeredCombinations()) {
        return;
    }
    std::vector<std::string> lines;
    for (size_t i = 0; i < choice.combinations->size(); ++i) {
        lines.push_back(combinationLine(static_cast<int>(i), (*choice.combinations)[i]));
    }
    offered = choice.combinations;
    choice.index = window->selectDialog(lines);
    offered = nullptr;
    outlined.clear();
    msg::send(msg::MAIN_GAME, message.from, msg::SELECTED_COMBINATION, msg::Block::handOver(choice),
              true);
}

std::optional<bool> MainGame::endOfHand() {
    // A notice left over from a game deleted meanwhile has nothing to score.
    if (!engine || !grafics) {
        return std::nullopt;
    }
    engine->computeScores();
    const bool online = isOnlineGame();
    // Online tables keep running totals: every program at a table must agree.
    const bool gameOver = !online && markGameWinner();
    keepHistory();
    showResult = 1;
    grafics->repaint();
    // In short, before the question, which carries it too: the whole table
    // is read on request (the Score key).
    const std::string score = description().shortScore(*engine, team1Total, team2Total, hintsUsed);
    announce(score);
    window->describeNextBox(score);
    // A table that has ended asks nothing: the user goes back to the lobby.
    if (online && onlineTableEnded()) {
        return std::nullopt;
    }
    const int answer = askToContinue();
    const bool goOn = answer == Desktop::Yes;
    if (goOn) {
        dealerSeat = dealerSeat + 1 < engine::SeatCount ? dealerSeat + 1 : 0;
        // After a game is won, the next hand starts a new game.
        team1Total = gameOver ? 0 : team1Total + engine->getTeam1Score().total;
        team2Total = gameOver ? 0 : team2Total + engine->getTeam2Score().total;
    }
    if (online) {
        return afterOnlineHand(goOn);
    }
    if (goOn && !newGame()) {
        gameNotStarted();
        return true;
    }
    return std::nullopt;
}

void MainGame::stepEngine(float elapsed) {
    const PlayWatch before = watchPlay();
    if (!engine || engine->step(elapsed) == 0) {
        return;
    }
    // Refreshes every seat's card count, which the engine relies on.
    engine::CardVector scratch;
    for (int seat = 0; seat < engine::SeatCount; ++seat) {
        if (engine::Player* player = engine->getPlayer(seat)) {
            player->getVisibleCards(scratch);
        }
    }
    notePlay(before);
    repaintWindow();
}

void MainGame::chooseUserCard(int index) {
    userTurn = false;
    hinted.reset();
    msg::send(msg::MAIN_GAME, engine->getPlayer(0)->name, msg::CARD_CHOICED,
              msg::Block::handOver(static_cast<int32_t>(index)), true);
}

bool MainGame::waitsForUser() const {
    return !isOnlineGame() && (!engine || userTurn || showResult != 0);
}

void MainGame::onClick(int x, int y) {
    // A click while the last play is shown enlarged only puts it away.
    if (showRecall(false) || (recallAt(x, y) && showRecall(true))) {
        return;
    }
    if (engine && engine->isInitialized() && userTurn) {
        engine::Player* user = engine->getPlayer(0);
        const int index = grafics ? grafics->cardAt(user->cardCount, x, y) : -1;
        if (index != -1) {
            chooseUserCard(index);
        }
        return;
    }
    if (engine && grafics && !engine->isInitialized() && dealerSeat == -1) {
        lobbyClick(x, y);
    }
}

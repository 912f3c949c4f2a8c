#include "app/MainGame.h"

#include "msg/Bus.h"
#include "net/LobbyView.h"
#include "net/OnLine.h"
#include "net/Rendezvous.h"
#include "net/TCPSock.h"
#include "net/WebHost.h"
#include "proto/Catalogue.h"
#include "proto/Invitation.h"
#include "proto/Layouts.h"
#include "support/LangKeys.h"
#include "support/LogFile.h"
#include "support/TextFill.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>

// The lobby and the online hands: connecting and registering the user's
// name, inviting players into the empty seats and answering invitations,
// starting each hand when the table is full, and building the next hand's
// engine on the same connection.

namespace {

// How long an invitation may wait for its answer.
constexpr int invitationWaitMs = 30000;

engine::OnLine* onLine(const std::unique_ptr<engine::BrivolaEngine>& engine) {
    return dynamic_cast<engine::OnLine*>(engine.get());
}

} // namespace

bool MainGame::createOnlineGame(const char* method) {
    deleteGame();
    if (onlineEngineMaker) {
        engine = onlineEngineMaker();
    } else {
        engine = std::make_unique<engine::OnLine>();
    }
    ++onlineEngines;
    // The computer seats this program fills when it owns the table.
    applyComputerLevel();
    invitedSeat = -1;
    askingState = 0;
    invitationAccepted = 0;
    return createGrafics(method);
}

bool MainGame::newGameOnLine() {
    if (!createOnlineGame("MainGame::newGameOnLine")) {
        return false;
    }
    onlineHands = 0;
    engine::OnLine& table = *onLine(engine);
    std::string host;
    int port = 0;
    if (!getServerAddress(webHost(), webPort(), SERVER_ADDRESS_PAGE, host, port) ||
        host == "NULL") {
        return false;
    }
    if (!table.init(host, port)) {
        return false;
    }
    std::string name = config.getConfig().get("name");
    for (int answer = table.addUserToServer(name); answer != 1;
         answer = table.addUserToServer(name)) {
        if (answer == -1) {
            const bool full = table.refusalReason() == msg::REFUSED_SERVER_FULL;
            window->messageBox(
                translate(full ? langkey::serverFull : langkey::errorFromServerOrConnection), "");
            return false;
        }
        // Taken, or a name the server never accepts: the user picks another
        // one, or gives up going online.
        if (window->nameDialog(name) != Desktop::Ok) {
            onlineDeclined = true;
            return false;
        }
    }
    if (!table.setPlayer(0, false, name)) {
        return false;
    }
    keepName(name);
    grafics->repaint();
    // Who is free comes with the server's first list: the T key reads it.
    announce(engine::lobbyHint(lobbyView()) + ". " + translate(langkey::lobbyKeys));
    return true;
}

// A name the server took is proposed again next time: it goes to the
// settings, and a file that cannot be written only costs that.
void MainGame::keepName(const std::string& name) {
    FileConfig& settings = config.getConfig();
    if (settings.get("name") == name) {
        return;
    }
    settings.set("name", name);
    if (!settings.save(config.getFileName())) {
        LOG_WARNING("the name " + name + " could not be kept in " + config.getFileName());
    }
}

bool MainGame::continueGameOnLine() {
    engine::OnLine* finished = onLine(engine);
    if (!finished) {
        return false;
    }
    finished->keepSocket = true;
    TCPSock* socket = finished->socket;
    const std::string name = finished->getName();
    // The kept connection passes to the new engine before anything can fail,
    // so that deleting the game closes it.
    const bool drawn = createOnlineGame("MainGame::continueGameOnLine");
    engine::OnLine& table = *onLine(engine);
    table.socket = socket;
    if (!drawn) {
        return false;
    }
    if (!table.init() || !table.setPlayer(0, false, name)) {
        return false;
    }
    grafics->repaint();
    return true;
}

std::optional<bool> MainGame::onlineMessage(const msg::Message& message) {
    const std::string& name = message.name;
    if (name == msg::ASK_USER) {
        answerInvitation(message);
        return true;
    }
    if (name == msg::USER_HAVE_REJECTED || name == msg::USER_HAVE_ACCEPTED) {
        askingState = 0;
        invitedSeat = -1;
        repaintWindow();
        if (name == msg::USER_HAVE_REJECTED) {
            postToServer(msg::ASKING, msg::ASKING_GIVE_UP);
        }
        return std::nullopt;
    }
    if (name == msg::ASKING) {
        if (std::optional<int32_t> value = msg::decodeInt(message.data, message.size)) {
            askingState = *value;
            if (askingState == msg::ASKING_MAY_CHOOSE) {
                selectUsers();
            } else {
                invitedSeat = -1;
            }
            repaintWindow();
        }
        return std::nullopt;
    }
    if (name == msg::TABLE_ENDED) {
        return tableEnded(message);
    }
    if (name == msg::START_GAME_ONLINE && !startOnlineHand()) {
        gameNotStarted();
        return true;
    }
    return std::nullopt;
}

bool MainGame::startOnlineHand() {
    if (!onLine(engine)) {
        return true;
    }
    const bool decreasing = config.getConfig().getInt("OrdersCardsDecreasing") != 0;
    dealerSeat = engine->startGame(dealerSeat, decreasing);
    if (dealerSeat == -1) {
        return false;
    }
    showResult = 0;
    // The plays of the last hand belong to it alone.
    lastPlay.reset();
    plays.clear();
    repaintWindow();
    lastTick = window->tickCount();
    return true;
}

// The record names the table as the inviter sees it; the invited user would
// sit opposite the offered seat's partner.
void MainGame::answerInvitation(const msg::Message& message) {
    std::optional<msg::Invitation> record = msg::Invitation::decode(message.data, message.size);
    engine::OnLine* table = onLine(engine);
    if (!record || record->targetSeat < 1 || record->targetSeat > 3 || !table) {
        return;
    }
    const int offered = record->targetSeat;
    const int partner = offered + 2 < engine::SeatCount ? offered + 2 : offered - 2;
    // Seats as the question numbers them, computer seats by a readable label.
    auto shown = [&](int seat) {
        const std::string& name = record->seatNames[static_cast<size_t>(seat)];
        if (name.starts_with(msg::COMPUTER_PREFIX)) {
            return fillText(translate(langkey::computerSeat), std::to_string(seat + 1));
        }
        return name.empty() ? std::string("...") : name;
    };
    std::string text = translate(langkey::youHadInvited) + "\r\n\r\n";
    for (int seat = 0; seat < engine::SeatCount; ++seat) {
        text += std::to_string(seat + 1) + ") " + shown(seat) + "\r\n";
    }
    text += "\r\n" + translate(langkey::asCompanionOf) + " " + shown(partner) + "\r\n\r\n" +
            translate(langkey::youAccepts);
    // The server tells when the invitation ends unanswered: the notice waits in the engine's
    // mailbox, or already in this one.
    const std::string inviter = message.from;
    const auto withdrawn = [this, table, inviter] {
        return table->holds(msg::INVITATION_ENDED, inviter) ||
               holds(msg::INVITATION_ENDED, inviter);
    };
    const int answer =
        window->invitationBox(text, translate(langkey::invitationCaption), withdrawn);
    if (answer != Desktop::Yes && answer != Desktop::No) {
        window->messageBox(fillText(translate(langkey::invitationEnded), inviter),
                           translate(langkey::invitationCaption));
        repaintWindow();
        return;
    }
    // The answer goes out as given, for this very invitation: the server
    // judges whether it still stands (one the user no longer holds is
    // dropped there).
    const bool accept = answer == Desktop::Yes;
    invitationAccepted = accept ? 1 : 0;
    msg::send(inviter, table->getName(), accept ? msg::USER_HAVE_ACCEPTED : msg::USER_HAVE_REJECTED,
              msg::Block::copyOf(message.data, msg::Invitation::RECORD_BYTES), true);
    repaintWindow();
}

void MainGame::selectUsers() {
    engine::OnLine* table = onLine(engine);
    if (!table) {
        return;
    }
    std::string chosen;
    pendingName.clear();
    const char* seat = invitedSeat == 2   ? langkey::partnerSeatToFill
                       : invitedSeat == 1 ? langkey::leftSeatToFill
                                          : langkey::rightSeatToFill;
    switch (window->selectUsersDialog(table->getFreeUsers(), translate(seat), chosen)) {
    case Desktop::UsersChoice::User:
        pendingName = chosen;
        table->askUserToTheServer(chosen, invitedSeat);
        break;
    case Desktop::UsersChoice::ComputerPlayer:
        table->askUserToTheServer(msg::COMPUTER_REQUEST, invitedSeat);
        break;
    case Desktop::UsersChoice::Cancelled:
        // Nothing is under way any more: the lobby takes clicks again at once.
        postToServer(msg::ASKING, msg::ASKING_GIVE_UP);
        askingState = 0;
        invitedSeat = -1;
        break;
    }
}

void MainGame::cancelInvitation() {
    postToServer(msg::ASKING, msg::ASKING_GIVE_UP);
    askingState = 0;
    invitedSeat = -1;
    pendingName.clear();
    repaintWindow();
}

// The wait counts from the value 2 that opened it.
int MainGame::invitationSecondsLeft() const {
    const int left = invitationWaitMs - std::max(0, askingState - msg::ASKING_MAY_CHOOSE);
    return std::max(0, (left + 999) / 1000);
}

void MainGame::postToServer(const char* name, int32_t value) {
    if (engine::OnLine* table = onLine(engine)) {
        msg::Block block = msg::encodeInt(value);
        table->post(table->getName(), name, block.release(), msg::INT_BYTES, true);
    }
}

void MainGame::keepHistory() {
    const engine::OnLine* table = onLine(engine);
    const std::optional<std::string> folder = dataFolder();
    if (!table || !folder) {
        return;
    }
    const std::string line = table->historyLine(onlineHands++);
    if (line.empty()) {
        return;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char date[16];
    std::strftime(date, sizeof date, "%Y-%m-%d", &local);
    const std::filesystem::path history = std::filesystem::path(*folder) / "history";
    std::error_code ignored;
    std::filesystem::create_directories(history, ignored);
    std::ofstream out(history / (std::string(date) + ".jsonl"), std::ios::app);
    out << line << '\n';
    if (!out) {
        LOG_WARNING("the hand could not be added to the history in " + history.string());
    }
}

void MainGame::checkInvitationTimeOut(float elapsed) {
    if (askingState <= 1) {
        return;
    }
    const int shown = invitationSecondsLeft();
    // Held below the limit's double, so that a long gap cannot overflow it.
    askingState += static_cast<int>(std::min(elapsed, static_cast<float>(invitationWaitMs + 1)));
    if (!pendingName.empty() && askingState <= invitationWaitMs &&
        invitationSecondsLeft() != shown) {
        repaintWindow();
    }
    if (askingState > invitationWaitMs) {
        askingState = 0;
        postToServer(msg::ASKING, msg::ASKING_GIVE_UP);
        window->messageBox(translate(langkey::askingExp), "");
    }
}

void MainGame::lobbyClick(int x, int y) {
    if (askingState > msg::ASKING_FREE_SEAT && !pendingName.empty() &&
        grafics->lobbyCancelAt(x, y)) {
        cancelInvitation();
        return;
    }
    lobbySeatChosen(grafics->seatAt(x, y));
}

void MainGame::lobbySeatChosen(int seat) {
    if (askingState != 0) {
        return;
    }
    engine::OnLine* table = onLine(engine);
    if (!table || seat < 1 || seat >= engine::SeatCount || engine->getPlayer(seat)) {
        return;
    }
    // Waits for the server's answer: the hint says so, and further clicks (a double-click's
    // second press too) are ignored until it comes.
    askingState = msg::ASKING_FREE_SEAT;
    repaintWindow();
    postToServer(msg::ASKING, msg::ASKING_FREE_SEAT);
    invitedSeat = seat;
}

bool MainGame::isOnlineGame() const {
    return onLine(engine) != nullptr;
}

// The server answers "CONTINUE_GAME" with "CLOSE", which ends the reader;
// meanwhile the idle step goes on (a lost connection ends the game, a table
// that ends takes the user to the lobby). Then, after a yes, the next hand's
// engine reads on from the same connection; after a no, the lobby does.
std::optional<bool> MainGame::afterOnlineHand(bool goOn) {
    postToServer(msg::CONTINUE_GAME, goOn ? 1 : 0);
    tableStopped = !goOn;
    engine::OnLine* finished = onLine(engine);
    const uint64_t waiting = onlineEngines;
    while (finished && onLine(engine) == finished && onlineEngines == waiting) {
        // A table that ended goes back to the lobby when its notice comes.
        if (!finished->isRunning() && !finished->hasMail() && !finished->hasTableEnded()) {
            if (!(goOn ? continueGameOnLine() : backToLobby())) {
                gameNotStarted();
            }
            return true;
        }
        if (!ilde()) {
            return false;
        }
        window->pause(20);
    }
    return true;
}

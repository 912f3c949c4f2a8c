// The online engine's connection: creating it, registering the user's name,
// seating players, the reader thread and the invitations sent.
#include "net/OnLine.h"

#include "msg/Bus.h"
#include "net/PlayerOnLine.h"
#include "net/TCPSock.h"
#include "proto/Catalogue.h"
#include "proto/Layouts.h"
#include "support/Config.h"
#include "support/LangKeys.h"
#include "support/LogFile.h"
#include "support/TextFill.h"

namespace engine {

namespace {

constexpr int REGISTRATION_LINE = static_cast<int>(msg::RemoteObj::FIELD_LIMIT);

// A port that does not fit 16 bits is not cut down to one that does: it
// becomes 0, which nobody listens on.
uint16_t portOrZero(int port) {
    return port > 0 && port <= 0xFFFF ? static_cast<uint16_t>(port) : 0;
}
} // namespace

OnLine::OnLine() = default;

OnLine::~OnLine() {
    stopReader();
    if (!keepSocket) {
        delete socket;
        socket = nullptr;
    }
}

bool OnLine::init(const std::string& host, int port) {
    if (socket) {
        LOG_ERROR("TCPSock are already initializated");
        return false;
    }
    socket = new TCPSock();
    if (!socket->Init(nullptr, 0, 0) || !socket->ConnectToHost(host.c_str(), portOrZero(port))) {
        LOG_ERROR(socket->lastError());
        socket->Close();
        return false;
    }
    return BrivolaEngine::init();
}

int OnLine::addUserToServer(const std::string& name) {
    if (name == msg::COMPUTER_REQUEST || name == msg::RESERVED_PLAYER) {
        return 0;
    }
    if (!socket) {
        LOG_ERROR("Error in connession");
        return -1;
    }
    // The whole exchange has a deadline; the reader that follows has none.
    char answer[REGISTRATION_LINE];
    socket->setDeadline(TCPSock::Clock::now() + TCPSock::timeLimit());
    const bool answered = socket->WriteStr(msg::REGISTER_NAME) >= 0 &&
                          socket->WriteStr(name.c_str()) >= 0 &&
                          socket->ReadStr(answer, REGISTRATION_LINE) >= 0;
    socket->clearDeadline();
    if (!answered) {
        LOG_ERROR("Error in connession");
        return -1;
    }
    const std::string word = answer;
    refusal.clear();
    if (word == msg::REGISTER_OK) {
        return 1;
    }
    if (word == msg::REGISTER_NAME_EXIST) {
        return 0;
    }
    // A server turning the connection away says why after the word.
    if (word == msg::REGISTER_ERROR) {
        LOG_ERROR("Error returned from server");
    } else if (word.starts_with(std::string(msg::REGISTER_ERROR) + " ")) {
        refusal = word.substr(sizeof msg::REGISTER_ERROR);
        LOG_ERROR("Error returned from server: " + refusal);
    }
    return -1;
}

bool OnLine::setPlayer(int seat, bool isOnline, std::string name) {
    if (seat < 0 || seat >= SeatCount) {
        LOG_ERROR("invalid id");
        return false;
    }
    if (seat == 0) {
        if (!msg::RemoteObj::init(name, socket)) {
            LOG_ERROR("RemoteObj::init failed");
            return false;
        }
        if (!startReader()) {
            LOG_ERROR("OpenThreads::start() failed");
            return false;
        }
        registeredName = name;
        return BrivolaEngine::setPlayer(0, isOnline, name + "_");
    }
    return isOnline ? seatRemotePlayer(seat, name) : seatComputerPlayer(seat, name);
}

std::string OnLine::shownName(int seat) const {
    const Player* player = getPlayer(seat);
    if (seat == 0 && player != nullptr) {
        return registeredName;
    }
    if (player != nullptr && leavers.count(player->name) != 0) {
        return fillText(getLangFile().get(langkey::leaverSeat), player->name);
    }
    return BrivolaEngine::shownName(seat);
}

bool OnLine::seatRemotePlayer(int seat, const std::string& name) {
    auto* proxy = new PlayerOnLine();
    delete players[seat];
    players[seat] = proxy;
    return proxy->init(seat, name, socket);
}

bool OnLine::seatComputerPlayer(int seat, const std::string& name) {
    ComputerPlayer* computer = newComputerPlayer(seat);
    delete players[seat];
    players[seat] = computer;
    return computer->initRemote(seat, name, socket);
}

bool OnLine::startReader() {
    lostConnectionText = getLangFile().get(langkey::interruptedConnection);
    closedByServerText = getLangFile().get(langkey::serverClosedConnection);
    running = true;
    if (start() != 0) {
        running = false;
        return false;
    }
    readerStarted = true;
    return true;
}

// The connection is closed before the reader is waited for (which wakes it)
// and freed only after it has ended. A kept connection is left open: its
// reader ends when the server sends "CLOSE", which the controller waits for
// before it lets the engine go; should it still run, the connection cannot be
// kept after all and is closed here, though not freed (its new owner does).
void OnLine::stopReader() {
    running = false;
    if (socket && (!keepSocket || (readerStarted && isRunning()))) {
        socket->Close();
    }
    waitForReader();
}

void OnLine::waitForReader() {
    if (readerStarted) {
        join();
        readerStarted = false;
    }
}

void OnLine::run() {
    for (;;) {
        const int result = readMessage();
        if (result == 2) {
            running = false;
            break;
        }
        if (result < 0) {
            break;
        }
    }
    if (running) {
        const std::string text = lostConnectionText + lostConnectionReason();
        msg::send(msg::ENGINE_SENDER, msg::MAIN_GAME, msg::WARNING, msg::encodeText(text));
    }
}

// The system's reason when it gave one, else what the socket last said.
std::string OnLine::lostConnectionReason() const {
    const int code = socket ? socket->endError() : -1;
    if (code > 0) {
        return TCPSock::systemReason(code);
    }
    if (code == 0) {
        return closedByServerText;
    }
    return socket ? socket->lastError() : "";
}

bool OnLine::askUserToTheServer(const std::string& name, int seat) {
    msg::Invitation record;
    record.askedName = name;
    record.targetSeat = seat;
    record.seatNames[0] = userName();
    for (int other = 1; other < SeatCount; ++other) {
        if (players[other]) {
            record.seatNames[other] = players[other]->name;
        }
    }
    msg::Block block = record.encode();
    const uint32_t size = block.size();
    if (!post(userName(), msg::ASK_USER, block.release(), size, true)) {
        LOG_ERROR("interrupted connection");
        return false;
    }
    return true;
}

bool OnLine::isInitialized() {
    return BrivolaEngine::isInitialized();
}

} // namespace engine

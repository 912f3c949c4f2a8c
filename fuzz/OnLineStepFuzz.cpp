// Plays arbitrary bytes as the game server's side of an online engine's
// connection: the engine's reader delivers whatever parses as messages, and
// its step handles them, seating players, starting the hand when a table is
// complete and relaying moves, as the controller would drive it. Nothing that
// arrives may read or write out of bounds, leak, or allocate without limit.
#include "msg/Obj.h"
#include "net/OnLine.h"
#include "proto/Catalogue.h"
#include "support/TickCount.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

int listener() {
    static int fd = [] {
        int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in where{};
        where.sin_family = AF_INET;
        where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (s < 0 || ::bind(s, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0 ||
            ::listen(s, 4) != 0) {
            std::abort();
        }
        return s;
    }();
    return fd;
}

uint16_t listenerPort() {
    sockaddr_in where{};
    socklen_t length = sizeof where;
    ::getsockname(listener(), reinterpret_cast<sockaddr*>(&where), &length);
    return ntohs(where.sin_port);
}

void sendAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        long sent = ::send(fd, data, size, MSG_NOSIGNAL);
        if (sent <= 0) {
            return;
        }
        data += sent;
        size -= static_cast<size_t>(sent);
    }
}

// The controller's part: a complete table starts its hand.
void answerController(msg::Obj& mainGame, engine::OnLine& online) {
    while (std::unique_ptr<msg::Message> message = mainGame.getMessage()) {
        if (message->name == msg::START_GAME_ONLINE) {
            online.startGame(-1, false);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const uint16_t port = [] {
        setTickCountSource([] { return 12345U; });
        return listenerPort();
    }();
    msg::Obj mainGame;
    mainGame.init(msg::MAIN_GAME);
    auto online = std::make_unique<engine::OnLine>();
    if (!online->init("127.0.0.1", port)) {
        std::abort();
    }
    int server = ::accept4(listener(), nullptr, nullptr, SOCK_CLOEXEC);
    // Inputs stay far below the loopback buffers (see -max_len), so the whole
    // input is queued before reading starts.
    sendAll(server, data, size);
    ::shutdown(server, SHUT_WR);
    online->setPlayer(0, false, "Ann");
    online->waitForReader();
    // Each message takes at least seven bytes, and each step handles one.
    for (size_t i = 0; i <= size / 7; ++i) {
        online->step(3000.0f);
        answerController(mainGame, *online);
    }
    online.reset();
    ::close(server);
    return 0;
}

// Feeds arbitrary bytes to a remote object's reader through a loopback TCP
// connection: the reader must end (or deliver) without reading or writing out
// of bounds, leaking, or allocating without limit, whatever arrives.
#include "msg/Catalogue.h"
#include "msg/Obj.h"
#include "msg/RemoteObj.h"
#include "net/TCPSock.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// One listener for the whole run.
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

void drain(msg::Obj& obj) {
    while (obj.getMessage()) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const uint16_t port = listenerPort();
    TCPSock sock;
    if (!sock.Init(nullptr, 0, 0) || !sock.ConnectToHost("127.0.0.1", port)) {
        std::abort();
    }
    int server = ::accept4(listener(), nullptr, nullptr, SOCK_CLOEXEC);
    // Inputs stay far below the loopback buffers (see -max_len), so the whole
    // input is queued before reading starts.
    sendAll(server, data, size);
    ::shutdown(server, SHUT_WR);

    msg::Obj mainGame;
    mainGame.init(msg::MAIN_GAME);
    msg::RemoteObj remote;
    remote.init("X", &sock);
    // Each message takes at least three line feeds, so this ends.
    int result = 0;
    while (result == 0 || result == 1) {
        result = remote.readMessage();
    }
    drain(mainGame);
    drain(remote);
    sock.Close();
    ::close(server);
    return 0;
}

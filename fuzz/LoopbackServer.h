#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// The server side of the fuzz targets' connections: one listener on the
// loopback address for the whole run, and a send of every byte of an input.
namespace fuzzserver {

inline int listener() {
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

inline uint16_t listenerPort() {
    sockaddr_in where{};
    socklen_t length = sizeof where;
    ::getsockname(listener(), reinterpret_cast<sockaddr*>(&where), &length);
    return ntohs(where.sin_port);
}

// Accepts the connection just made to the listener, sends it the input and
// ends that direction; the descriptor, which the caller closes.
inline int acceptAndFeed(const uint8_t* data, size_t size) {
    int server = ::accept4(listener(), nullptr, nullptr, SOCK_CLOEXEC);
    // Inputs stay far below the loopback buffers (see -max_len), so the whole
    // input is queued before reading starts.
    while (size > 0) {
        long sent = ::send(server, data, size, MSG_NOSIGNAL);
        if (sent <= 0) {
            break;
        }
        data += sent;
        size -= static_cast<size_t>(sent);
    }
    ::shutdown(server, SHUT_WR);
    return server;
}

} // namespace fuzzserver

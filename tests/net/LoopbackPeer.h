#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

// Peers for network tests, on 127.0.0.1 only and written with plain BSD
// sockets, so that they share no code with the socket under test. Failures
// of the peers themselves show up as wrong bytes in the tests' expectations.

// A socket bound to `address` and `port` (a port the system picks when 0),
// not listening; -1 when binding failed. `port` becomes the bound port.
inline int bindLoopback(const char* address, uint16_t& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(port);
    ::inet_pton(AF_INET, address, &where.sin_addr);
    socklen_t length = sizeof where;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&where), length) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&where), &length) != 0) {
        ::close(fd);
        port = 0;
        return -1;
    }
    port = ntohs(where.sin_port);
    return fd;
}

// A listening socket on a loopback address (127.0.0.1 unless told), bound to
// `port` or to a port the system picks; port() is 0 when binding failed.
class LoopbackListener {
public:
    explicit LoopbackListener(const char* address = "127.0.0.1", uint16_t port = 0)
        : fd(bindLoopback(address, port)), boundPort(port) {
        ::listen(fd, 8);
    }
    ~LoopbackListener() { close(); }
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    uint16_t port() const { return boundPort; }
    int descriptor() const { return fd; }
    // Waits for the next connection; its descriptor.
    int accept() { return ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC); }
    // Also wakes an accept waiting in another thread.
    void close() {
        if (fd >= 0) {
            ::shutdown(fd, SHUT_RDWR);
            ::close(std::exchange(fd, -1));
        }
    }

private:
    int fd = -1;
    uint16_t boundPort = 0;
};

// A port on 127.0.0.1 that nobody listens on. Its socket stays bound, without
// listening, for as long as this lives: no parallel test can take the port
// meanwhile, and a connection to it is refused.
class UnusedLoopbackPort {
public:
    UnusedLoopbackPort() : fd(bindLoopback("127.0.0.1", boundPort)) {}
    ~UnusedLoopbackPort() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    UnusedLoopbackPort(const UnusedLoopbackPort&) = delete;
    UnusedLoopbackPort& operator=(const UnusedLoopbackPort&) = delete;

    uint16_t port() const { return boundPort; }

private:
    uint16_t boundPort = 0;
    int fd = -1;
};

// The test's end of a connection.
class PeerSocket {
public:
    PeerSocket() = default;
    explicit PeerSocket(int fd) : fd(fd) {
        int on = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    }
    PeerSocket(PeerSocket&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
    PeerSocket& operator=(PeerSocket&& other) noexcept {
        close();
        fd = std::exchange(other.fd, -1);
        return *this;
    }
    ~PeerSocket() { close(); }

    bool send(std::string_view bytes) {
        while (!bytes.empty()) {
            long sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent <= 0) {
                return false;
            }
            bytes.remove_prefix(static_cast<size_t>(sent));
        }
        return true;
    }
    bool isOpen() const { return fd >= 0; }
    void shutdownWrite() { ::shutdown(fd, SHUT_WR); }
    // Closes with a reset, as a peer that crashed or was cut off does.
    void reset() {
        linger abort{1, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        close();
    }
    void close() {
        if (fd >= 0) {
            ::close(std::exchange(fd, -1));
        }
    }
    // Everything until the other side closes; or until the bytes received
    // end with `suffix`, when one is given.
    std::string receive(std::string_view suffix = {}) {
        std::string bytes;
        char c;
        while ((suffix.empty() || !std::string_view(bytes).ends_with(suffix)) &&
               ::recv(fd, &c, 1, 0) == 1) {
            bytes += c;
        }
        return bytes;
    }

    // What one receive brings, up to `max` bytes; empty when the other side
    // closed.
    std::string receiveSome(size_t max) {
        std::string bytes(max, '\0');
        long got = ::recv(fd, bytes.data(), max, 0);
        bytes.resize(got > 0 ? static_cast<size_t>(got) : 0);
        return bytes;
    }

    // Reads and drops everything until the other side closes.
    void discard() {
        char buffer[4096];
        while (::recv(fd, buffer, sizeof buffer, 0) > 0) {
        }
    }

private:
    int fd = -1;
};

// Creates `sock` and connects it to the listener; the accepted end, not open
// when creating or connecting failed.
template <class Socket> PeerSocket connectAndAccept(Socket& sock, LoopbackListener& listener) {
    if (!sock.Init(nullptr, 0, 0) || !sock.ConnectToHost("127.0.0.1", listener.port())) {
        return PeerSocket();
    }
    return PeerSocket(listener.accept());
}

// A one-request web server: answers the first connection with `response`,
// closes its side, and keeps the bytes of the request (up to the blank lines
// that end it, or all of them if they never come).
class WebPeer {
public:
    explicit WebPeer(std::string response)
        : server([this, response = std::move(response)] {
              PeerSocket client(listener.accept());
              client.send(response);
              client.shutdownWrite();
              received = client.receive("\r\n\r\n\r\n");
          }) {}
    ~WebPeer() {
        if (server.joinable()) {
            listener.close();
            server.join();
        }
    }
    WebPeer(const WebPeer&) = delete;
    WebPeer& operator=(const WebPeer&) = delete;

    uint16_t port() const { return listener.port(); }
    // Waits for the exchange to end.
    std::string request() {
        server.join();
        return received;
    }

private:
    LoopbackListener listener;
    std::string received;
    std::thread server;
};

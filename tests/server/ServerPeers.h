#pragma once

#include "proto/Catalogue.h"
#include "proto/Frame.h"
#include "proto/Invitation.h"
#include "proto/Layouts.h"
#include "server/GameServer.h"
#include "server/Lobby.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <utility>

// A game server on 127.0.0.1, both ports picked by the system, its event loop
// on a thread of its own; stopped and joined when the test ends.
class RunningServer {
public:
    explicit RunningServer(server::ServerOptions options = quiet()) : game(withLoopback(options)) {
        started = game.start();
        loop = std::thread([this] { game.run(); });
    }
    ~RunningServer() {
        game.stop();
        loop.join();
    }
    static server::ServerOptions quiet() {
        server::ServerOptions options;
        options.logTo = nullptr;
        options.metricsEnabled = true;
        return options;
    }

    // Quiet, with one address allowed these many connections waiting for a
    // name and holding one (tests connect from 127.0.0.1 only).
    static server::ServerOptions perAddress(std::size_t unregistered, std::size_t registered) {
        server::ServerOptions options = quiet();
        options.maxUnregisteredPerAddress = unregistered;
        options.maxRegisteredPerAddress = registered;
        return options;
    }

    server::GameServer game;
    bool started = false;

private:
    static server::ServerOptions withLoopback(server::ServerOptions options) {
        options.listenAddress = "127.0.0.1";
        options.port = 0;
        options.webPort = 0;
        return options;
    }
    std::thread loop;
};

// A raw client on a plain BSD socket, sharing no code with the server but the
// wire format. Reads wait for the server's bytes with a deadline, so a
// message that never comes fails the test instead of hanging it.
class RawClient {
public:
    static constexpr std::chrono::seconds DEADLINE{10};

    explicit RawClient(uint16_t port, int receiveBuffer = 0) {
        fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (receiveBuffer > 0) {
            ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        }
        int on = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        sockaddr_in where{};
        where.sin_family = AF_INET;
        where.sin_port = htons(port);
        where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected = ::connect(fd, reinterpret_cast<sockaddr*>(&where), sizeof where) == 0;
    }
    ~RawClient() { ::close(fd); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool sendRaw(std::string_view bytes) {
        while (!bytes.empty()) {
            long sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent <= 0) {
                return false;
            }
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        }
        return true;
    }
    void shutdownWrite() { ::shutdown(fd, SHUT_WR); }

    // The server's answer to the name.
    std::string registerAs(const std::string& name) {
        sendRaw("NAME\r\n" + name + "\r\n");
        return readLine();
    }
    // Registers, or fails the test.
    void join(const std::string& name) {
        ASSERT_EQ(registerAs(name), "OK") << name;
        self = name;
    }

    void send(const std::string& name, const std::string& from, const std::string& target,
              const msg::Block& data = msg::Block()) {
        sendRaw(msg::encodeFrame(name, from, target, data.data(), data.size()));
    }
    // A message of the client's own: from and target its name.
    void say(const std::string& name, const msg::Block& data = msg::Block()) {
        send(name, self, self, data);
    }

    // The next message; empty when the connection ended or the deadline
    // passed first.
    std::optional<msg::Frame> next() {
        for (;;) {
            std::size_t used = 0;
            auto result =
                parser.feed(reinterpret_cast<const uint8_t*>(pending.data()), pending.size(), used);
            pending.erase(0, used);
            if (result == msg::ParseResult::Complete) {
                return parser.take();
            }
            if (result == msg::ParseResult::Fault || !receiveMore()) {
                return std::nullopt;
            }
        }
    }
    // The next message that is not a lobby list.
    std::optional<msg::Frame> nextGame() {
        for (;;) {
            auto frame = next();
            if (!frame || frame->name != msg::UPDATE_LIST) {
                return frame;
            }
            lastList = listText(*frame);
        }
    }
    // Reads until a lobby list equal to `text` arrives; false if none does.
    bool awaitList(const std::string& text) {
        if (lastList == text) {
            return true;
        }
        for (;;) {
            auto frame = next();
            if (!frame) {
                return false;
            }
            if (frame->name == msg::UPDATE_LIST) {
                lastList = listText(*frame);
                if (lastList == text) {
                    return true;
                }
            }
        }
    }
    // True when the server ended the connection (whatever it sent before).
    bool awaitEnd() {
        while (receiveMore()) {
            pending.clear();
        }
        return ended;
    }
    // Asks the server something with a known answer: what arrives before
    // the answer was sent before it. The next game message, which must be
    // that answer for nothing else to have come.
    std::optional<msg::Frame> probe() {
        say(msg::ASKING, msg::encodeInt(msg::ASKING_FREE_SEAT));
        return nextGame();
    }

    // Everything until the server ends the connection.
    std::string readRest() {
        while (receiveMore()) {
        }
        return std::exchange(pending, std::string());
    }

    std::string readLine() {
        for (;;) {
            auto end = pending.find("\r\n");
            if (end != std::string::npos) {
                std::string line = pending.substr(0, end);
                pending.erase(0, end + 2);
                return line;
            }
            if (!receiveMore()) {
                return "<no answer>";
            }
        }
    }

    bool connected = false;
    std::string self;
    std::string lastList = "<none>";

private:
    static std::string listText(const msg::Frame& frame) {
        return msg::decodeText(frame.data.data(), frame.data.size());
    }
    bool receiveMore() {
        pollfd wait{fd, POLLIN, 0};
        auto deadline = static_cast<int>(std::chrono::milliseconds(DEADLINE).count());
        if (::poll(&wait, 1, deadline) != 1) {
            return false;
        }
        char buffer[4096];
        long got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0) {
            ended = true;
            return false;
        }
        pending.append(buffer, static_cast<std::size_t>(got));
        return true;
    }

    int fd = -1;
    std::string pending;
    bool ended = false;
    msg::FrameParser parser{1 << 20};
};

// One plain HTTP/1.1 GET on loopback, as the program sends it; the status
// line and the body of the answer.
struct HttpAnswer {
    std::string status;
    std::string body;
};

inline HttpAnswer httpGet(uint16_t port, const std::string& target) {
    RawClient raw(port);
    raw.sendRaw("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    HttpAnswer answer;
    answer.status = raw.readLine();
    std::string line;
    while (!(line = raw.readLine()).empty() && line != "<no answer>") {
    }
    answer.body = raw.readRest();
    return answer;
}

// One counter of the server's metrics page; -1 when it is missing.
inline long metric(const server::GameServer& game, const std::string& name) {
    std::string text = httpGet(game.metricsPort(), "/metrics").body;
    auto at = text.find("\n" + name + " ");
    return at == std::string::npos ? -1 : std::stol(text.substr(at + name.size() + 2));
}

inline std::string dataOf(const msg::Frame& frame) {
    return std::string(static_cast<const char*>(frame.data.data()), frame.data.size());
}

inline msg::Invitation invitationTo(const std::string& asked, int seat) {
    msg::Invitation invitation;
    invitation.askedName = asked;
    invitation.targetSeat = seat;
    return invitation;
}

#pragma once

#include "msg/Bus.h"
#include "msg/Obj.h"
#include "net/OnLine.h"
#include "proto/Catalogue.h"
#include "proto/Invitation.h"
#include "tests/net/LoopbackPeer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// A game server for one test, written with plain sockets: the test sends
// whole messages and reads back, one by one, what the program wrote.
namespace servertest {

struct Frame {
    std::string name;
    std::string from;
    std::string target;
    std::string data;
};

inline std::string sizeField(uint32_t size) {
    std::string bytes;
    for (int shift = 0; shift < 32; shift += 8) {
        bytes += static_cast<char>(size >> shift & 0xFF);
    }
    return bytes;
}

inline std::string frameBytes(const Frame& frame) {
    return frame.name + "\r\n" + frame.from + "\r\n" + frame.target + "\r\n" +
           sizeField(static_cast<uint32_t>(frame.data.size())) + frame.data;
}

inline std::string intData(int32_t value) {
    return sizeField(static_cast<uint32_t>(value));
}

inline std::string textData(const std::string& text) {
    return text + std::string(1, '\0');
}

inline std::string cardsData(const engine::CardVector& cards) {
    std::string bytes;
    for (const engine::Card& card : cards) {
        bytes += sizeField(static_cast<uint32_t>(card.suit)) +
                 sizeField(static_cast<uint32_t>(card.value));
    }
    return bytes;
}

inline std::string recordData(const std::array<std::string, 4>& seats, int targetSeat = 1,
                              const std::string& asked = "") {
    msg::Invitation record;
    record.askedName = asked;
    record.targetSeat = targetSeat;
    record.seatNames = seats;
    msg::Block block = record.encode();
    return std::string(static_cast<const char*>(block.data()), block.size());
}

inline engine::CardVector suitCards(int suit) {
    engine::CardVector cards;
    for (int value = 0; value < engine::ValueCount; ++value) {
        cards.emplace_back(suit, value);
    }
    return cards;
}

// The server's end of one connection.
class ServerEnd {
public:
    ServerEnd() = default;
    explicit ServerEnd(int fd) : sock(fd) {}

    bool send(const Frame& frame) { return sock.send(frameBytes(frame)); }
    bool sendRaw(const std::string& bytes) { return sock.send(bytes); }

    // One line without its CR LF; nullopt when the connection ended first.
    std::optional<std::string> readLine() {
        std::string line = sock.receive("\r\n");
        if (!line.ends_with("\r\n")) {
            return std::nullopt;
        }
        line.resize(line.size() - 2);
        return line;
    }

    // The next message the program wrote; nullopt when the connection ended.
    std::optional<Frame> read() {
        Frame frame;
        auto name = readLine();
        auto from = name ? readLine() : std::nullopt;
        auto target = from ? readLine() : std::nullopt;
        if (!target) {
            return std::nullopt;
        }
        std::optional<std::string> size = readBytes(4);
        if (!size) {
            return std::nullopt;
        }
        uint32_t count = 0;
        for (int i = 3; i >= 0; --i) {
            count = count << 8 | static_cast<uint8_t>((*size)[i]);
        }
        std::optional<std::string> data = readBytes(count);
        if (!data) {
            return std::nullopt;
        }
        return Frame{*name, *from, *target, *data};
    }

    std::optional<std::string> readBytes(size_t count) {
        std::string bytes;
        while (bytes.size() < count) {
            std::string piece = sock.receiveSome(count - bytes.size());
            if (piece.empty()) {
                return std::nullopt;
            }
            bytes += piece;
        }
        return bytes;
    }

    PeerSocket sock;
};

// Records the controller's notices: a "MainGame" mailbox for the test.
class ControllerMailbox : public msg::Obj {
public:
    ControllerMailbox() { init(msg::MAIN_GAME); }

    // Every notice waiting, oldest first, as name and text of its data.
    std::vector<std::pair<std::string, std::string>> take() {
        std::vector<std::pair<std::string, std::string>> notices;
        while (std::unique_ptr<msg::Message> message = getMessage()) {
            notices.emplace_back(message->name, std::string(static_cast<const char*>(message->data),
                                                            message->data ? message->size : 0));
        }
        return notices;
    }
};

// Steps the engine until `done` holds; the reader delivers on its own thread,
// so a message sent by the server shows up after a few steps.
template <class Done> bool stepUntil(engine::OnLine& online, Done done, float elapsed = 0.0f) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) {
            return false;
        }
        online.step(elapsed);
        std::this_thread::yield();
    }
    return true;
}

// An online engine connected to an in-test server, its user registered and
// seated (the reader running), and a controller mailbox beside it.
class OnLineClient {
public:
    explicit OnLineClient(const std::string& user) : user(user) {
        online = std::make_unique<engine::OnLine>();
        ready = online->init("127.0.0.1", listener.port());
        server = ServerEnd(listener.accept());
        ready = ready && server.sendRaw("OK\r\n") && online->addUserToServer(user) == 1 &&
                server.readLine() == "NAME" && server.readLine() == user &&
                online->setPlayer(0, false, user);
    }

    // Collects the controller's notices while stepping until one named
    // `name` has come; its text, or nullopt when none came.
    std::optional<std::string> stepForNotice(const std::string& name, float elapsed = 0.0f) {
        std::optional<std::string> found;
        stepUntil(
            *online,
            [&] {
                for (auto& notice : controller.take()) {
                    if (notice.first == name && !found) {
                        found = notice.second;
                    } else {
                        notices.push_back(notice);
                    }
                }
                return found.has_value();
            },
            elapsed);
        return found;
    }

    // Sends a message to this user and steps until the engine has taken it:
    // a marker sent after it reaches the controller only then.
    bool deliver(const Frame& frame) {
        return server.send(frame) && server.send({msg::ASKING_WAIT, "marker", user, ""}) &&
               stepForNotice(msg::ASKING_WAIT).has_value();
    }

    // Names of the notices collected so far, and forgets them.
    std::vector<std::string> noticeNames() {
        std::vector<std::string> names;
        for (auto& notice : notices) {
            names.push_back(notice.first);
        }
        notices.clear();
        return names;
    }

    std::string user;
    LoopbackListener listener;
    ControllerMailbox controller;
    ServerEnd server;
    // Goes first, so its reader ends before the server's end closes.
    std::unique_ptr<engine::OnLine> online;
    bool ready = false;
    // Notices taken while stepping for another one, oldest first.
    std::vector<std::pair<std::string, std::string>> notices;
};

} // namespace servertest

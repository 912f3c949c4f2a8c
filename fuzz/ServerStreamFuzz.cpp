// Feeds arbitrary bytes to the game server's reader, as four connections at
// once, straight into their streams: the lobby must stay sound whatever
// arrives, and everything it writes back must be a well-formed answer line
// or message.
#include "proto/Frame.h"
#include "server/ClientStream.h"
#include "server/Lobby.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

class CheckedLink : public server::ClientLink {
public:
    void deliver(std::string bytes) override {
        if (bytes == "OK\r\n" || bytes == "NAME_EXIST\r\n" || bytes == "ERROR\r\n") {
            return;
        }
        msg::FrameParser parser(1 << 20);
        std::size_t used = 0;
        auto result =
            parser.feed(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), used);
        if (result != msg::ParseResult::Complete || used != bytes.size()) {
            std::abort();
        }
    }
    std::string peer() const override { return "fuzz"; }
};

// Timers fire at the end of the input, unless cancelled before.
struct PendingCall {
    std::function<void()> call;
    bool cancelled = false;
};

class FuzzTimer : public server::Timer {
public:
    explicit FuzzTimer(std::shared_ptr<PendingCall> pending) : pending(std::move(pending)) {}
    ~FuzzTimer() override { pending->cancelled = true; }

private:
    std::shared_ptr<PendingCall> pending;
};

struct Connection {
    CheckedLink link;
    server::Client* client = nullptr;
    std::unique_ptr<server::ClientStream> stream;
};

void open(server::Lobby& lobby, Connection& connection, int index) {
    connection.client = &lobby.connect(connection.link);
    connection.stream = std::make_unique<server::ClientStream>(lobby, *connection.client);
    std::string hello = "NAME\r\nP" + std::to_string(index) + "\r\n";
    connection.stream->feed(reinterpret_cast<const uint8_t*>(hello.data()), hello.size());
}

void close(server::Lobby& lobby, Connection& connection) {
    connection.stream.reset();
    lobby.disconnect(*connection.client);
}

} // namespace

// The input is a sequence of records: a control byte (its low two bits pick
// the connection; the high bit closes and reopens it), a length byte n, then
// n + 1 bytes for that connection.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::shared_ptr<PendingCall>> calls;
    server::Lobby lobby(
        server::Lobby::Settings{},
        [&calls](std::chrono::milliseconds, std::function<void()> call) {
            auto pending = std::make_shared<PendingCall>();
            pending->call = std::move(call);
            calls.push_back(pending);
            return std::make_unique<FuzzTimer>(pending);
        },
        [](const std::string&) {});
    std::array<Connection, 4> connections;
    for (int i = 0; i < 4; ++i) {
        open(lobby, connections[i], i);
    }
    std::size_t pos = 0;
    while (pos + 2 <= size) {
        uint8_t control = data[pos];
        std::size_t length = std::min<std::size_t>(data[pos + 1] + 1u, size - pos - 2);
        pos += 2;
        int index = control & 3;
        Connection& connection = connections[index];
        if (control & 0x80) {
            close(lobby, connection);
            open(lobby, connection, index);
        }
        if (!connection.stream->feed(data + pos, length)) {
            close(lobby, connection);
            open(lobby, connection, index);
        }
        pos += length;
    }
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (!calls[i]->cancelled) {
            calls[i]->call();
        }
    }
    for (Connection& connection : connections) {
        close(lobby, connection);
    }
    return 0;
}

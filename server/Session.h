#pragma once

#include "server/ClientLink.h"
#include "server/ClientStream.h"
#include "server/Lobby.h"

#include <asio/ip/tcp.hpp>

#include <array>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace server {

// One connection. It reads into a small buffer of its own and, when that
// fills, on into the event loop's shared buffer, handing the bytes to its
// stream; so an idle connection holds little memory. What the lobby gives it to write is
// queued and handed to the kernel at the end of the event loop's turn; when
// the kernel takes no more and over `maxQueued` bytes still wait, the client
// is too slow and is dropped, so it never holds up the others.
class Session : public ClientLink, public std::enable_shared_from_this<Session> {
public:
    Session(asio::ip::tcp::socket socket, Lobby& lobby, std::span<uint8_t> readBuffer,
            std::size_t maxQueued, std::function<void(const std::string&)> onClosed);
    ~Session() override;

    void start();
    void deliver(std::string bytes) override;
    std::string peer() const override { return address; }
    // Ends the connection and tells the lobby; the reason goes to the log.
    void close(const std::string& reason);

private:
    void waitForBytes();
    // Reads on from the shared buffer; false when the session closed.
    bool readAvailable();
    // Hands bytes to the stream; false (and closed) when they are not the
    // protocol.
    bool take(const uint8_t* bytes, std::size_t length);
    void readFailed(const asio::error_code& ec);
    void flush();
    // Drops `written` bytes from the front of the queue.
    void consume(std::size_t written);

    asio::ip::tcp::socket socket;
    Lobby& lobby;
    Client& client;
    ClientStream stream;
    std::span<uint8_t> readBuffer;
    std::array<uint8_t, 256> firstBytes{};
    std::size_t maxQueued;
    std::function<void(const std::string&)> onClosed;
    std::string address;
    std::deque<std::string> queue;
    std::size_t queued = 0;
    // Bytes of the queue's first entry already written.
    std::size_t frontWritten = 0;
    bool flushPosted = false;
    bool awaitingWritable = false;
    bool closed = false;
};

} // namespace server

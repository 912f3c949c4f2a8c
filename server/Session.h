#pragma once

#include "server/AddressLimits.h"
#include "server/Asio.h"
#include "server/ClientLink.h"
#include "server/ClientStream.h"
#include "server/Lobby.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace server {

// What every session of a server shares.
struct SessionShared {
    Lobby& lobby;
    AddressLimits& limits;
    // The event loop's read buffer, for whatever does not fit a session's own.
    std::span<uint8_t> readBuffer;
    // Unsent bytes past this drop the client.
    std::size_t maxQueued;
    // A connection without a name after this long is closed.
    std::chrono::milliseconds registrationTimeout;
    // Told the reason when a session ends.
    std::function<void(const std::string&)> onClosed;
};

// One connection. It reads into a small buffer of its own and, when that
// fills, on into the event loop's shared buffer until the socket is empty,
// handing the bytes to its stream; so an idle connection holds little
// memory. It must take a name within the registration timeout. What the
// lobby gives it to write is queued and handed to the kernel at the end of
// the event loop's turn; once over `maxQueued` bytes wait, whatever the
// kernel still takes, the client is too slow and is dropped, so it never
// holds up the others or grows the server.
class Session : public ClientLink, public std::enable_shared_from_this<Session> {
public:
    // `host` is the peer's address, already admitted by the shared limits.
    Session(tcp::socket socket, std::string host, SessionShared& shared);
    ~Session() override;

    void start();
    void deliver(std::string bytes) override;
    std::string peer() const override { return address; }
    bool claimRegisteredSlot() override;
    // Ends the connection and tells the lobby; the reason goes to the log.
    void close(const std::string& reason) override;

private:
    void waitForBytes();
    // Reads on from the shared buffer; false when the session closed.
    bool readAvailable();
    // Hands bytes to the stream; false (and closed) when the connection is
    // to end.
    bool take(const uint8_t* bytes, std::size_t length);
    void readFailed(const error_code& ec);
    void flush();
    error_code writeWhatFits();
    void awaitWritable();
    // Drops `written` bytes from the front of the queue.
    void consume(std::size_t written);

    tcp::socket socket;
    SessionShared& shared;
    Client& client;
    ClientStream stream;
    std::array<uint8_t, 256> firstBytes{};
    std::string host;
    std::string address;
    asio::steady_timer registration;
    std::deque<std::string> queue;
    std::size_t queued = 0;
    // Bytes of the queue's first entry already written.
    std::size_t frontWritten = 0;
    bool flushPosted = false;
    bool awaitingWritable = false;
    bool registeredSlot = false;
    bool closed = false;
};

} // namespace server

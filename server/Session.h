#pragma once

#include "server/AddressLimits.h"
#include "server/Asio.h"
#include "server/ClientLink.h"
#include "server/ClientStream.h"
#include "server/Lobby.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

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

// One connection. It waits for the socket to become readable without
// holding a buffer, then reads into the event loop's shared buffer until the
// socket is empty, handing the bytes to its stream, which parses messages
// where they lie; so an idle connection holds little memory. It must take a
// name within the registration timeout. What the lobby gives it to write is
// gathered in one buffer and handed to the kernel at the end of the event
// loop's turn; once over `maxQueued` bytes wait, whatever the kernel still
// takes, the client is too slow and is dropped, so it never holds up the
// others or grows the server.
class Session : public ClientLink, public std::enable_shared_from_this<Session> {
public:
    // `host` is the peer's address, already admitted by the shared limits.
    Session(tcp::socket socket, std::string host, SessionShared& shared);
    ~Session() override;

    void start();
    void deliver(std::string bytes) override;
    void deliverFrame(std::string_view name, std::string_view from, std::string_view target,
                      const void* data, uint32_t size) override;
    std::string peer() const override { return address; }
    bool claimRegisteredSlot() override;
    // Ends the connection and tells the lobby; the reason goes to the log.
    void close(const std::string& reason) override;

private:
    void waitForBytes();
    // Calls `then` once the socket is ready for `what`, unless the session
    // has closed meanwhile; an error closes it.
    void whenReady(tcp::socket::wait_type what, void (Session::*then)());
    // Reads until the socket is empty, or for a bounded number of reads
    // when the client keeps it full.
    void readAvailable();
    // Hands bytes to the stream; false (and closed) when the connection is
    // to end.
    bool take(const uint8_t* bytes, std::size_t length);
    void readFailed(const error_code& ec);
    // After bytes were added to the queue: drops a client over the bound, or
    // makes sure a flush comes at the end of the turn.
    void queued();
    void flush();
    error_code writeWhatFits();
    void awaitWritable();
    void writable();
    std::size_t waiting() const { return outgoing.size() - written; }

    tcp::socket socket;
    SessionShared& shared;
    Client& client;
    ClientStream stream;
    std::string host;
    std::string address;
    asio::steady_timer registration;
    // Bytes to write; the first `written` of them are gone already.
    std::string outgoing;
    std::size_t written = 0;
    bool flushPosted = false;
    bool awaitingWritable = false;
    bool registeredSlot = false;
    // Over the queue's bound: dropped, and closed at the next turn.
    bool tooSlow = false;
    bool closed = false;
};

} // namespace server

#include "server/Session.h"

#include <boost/asio/post.hpp>

#include <utility>

namespace server {

namespace {
// Reads of the shared buffer in one turn: a socket is read until it is empty,
// unless a client keeps it full, which must not starve the others.
constexpr int READS_PER_TURN = 16;
// A written-out queue keeps this much room for the next turn's messages; a
// larger one (after a lobby list, say) goes back to the allocator.
constexpr std::size_t KEPT_QUEUE_BYTES = 512;
} // namespace

Session::Session(tcp::socket socket, std::string host, SessionShared& shared)
    : socket(std::move(socket)), shared(shared), client(shared.lobby.connect(*this)),
      stream(shared.lobby, client), host(std::move(host)),
      registration(this->socket.get_executor()) {
    error_code ec;
    auto remote = this->socket.remote_endpoint(ec);
    address = ec ? "unknown peer" : this->host + ":" + std::to_string(remote.port());
}

// Everything the lobby knew of this session went with close; the lobby may
// be gone already when the event loop drops its last handlers.
Session::~Session() = default;

void Session::start() {
    registration.expires_after(shared.registrationTimeout);
    registration.async_wait([self = shared_from_this()](const error_code& ec) {
        if (!ec && !self->closed && !self->stream.isRegistered()) {
            self->close("took no name in time");
        }
    });
    // Bytes may have come before the session existed: they raise no new
    // readiness, so they are read now.
    readAvailable();
}

// Only waits: the reads follow once there is something to read, so no read
// is spent finding nothing. Readiness is reported on each arrival, and the
// socket was left empty, so no arrival goes unnoticed.
void Session::waitForBytes() {
    whenReady(tcp::socket::wait_read, &Session::readAvailable);
}

void Session::whenReady(tcp::socket::wait_type what, void (Session::*then)()) {
    socket.async_wait(what, [self = shared_from_this(), then](const error_code& ec) {
        if (self->closed) {
            return;
        }
        if (ec) {
            self->close("connection error: " + ec.message());
            return;
        }
        ((*self).*then)();
    });
}

// A read that fills less than the buffer took everything there was.
void Session::readAvailable() {
    std::span<uint8_t> buffer = shared.readBuffer;
    for (int turn = 0; turn < READS_PER_TURN; ++turn) {
        error_code ec;
        std::size_t got = socket.read_some(asio::buffer(buffer.data(), buffer.size()), ec);
        if (ec == asio::error::would_block || ec == asio::error::try_again) {
            waitForBytes();
            return;
        }
        if (ec) {
            readFailed(ec);
            return;
        }
        if (!take(buffer.data(), got)) {
            return;
        }
        if (got < buffer.size()) {
            waitForBytes();
            return;
        }
    }
    asio::post(socket.get_executor(), [self = shared_from_this()] {
        if (!self->closed) {
            self->readAvailable();
        }
    });
}

bool Session::take(const uint8_t* bytes, std::size_t length) {
    if (!stream.feed(bytes, length)) {
        close(stream.failure());
        return false;
    }
    if (stream.isRegistered()) {
        registration.cancel();
    }
    return !closed;
}

void Session::readFailed(const error_code& ec) {
    if (ec == asio::error::eof) {
        close(stream.midMessage() ? "closed in the middle of a message" : "closed");
    } else {
        close("read failed: " + ec.message());
    }
}

bool Session::claimRegisteredSlot() {
    registeredSlot = shared.limits.promote(host);
    return registeredSlot;
}

// Queued, and written at the end of the event loop's current turn together
// with whatever else that turn gives this connection. When more than the
// queue's bound waits, the kernel is offered it at once; if over the bound
// still waits, the client is dropped at once, whatever the kernel may take
// later: the bytes are not kept, and the close comes from the event loop,
// never from inside the lobby.
void Session::deliver(std::string bytes) {
    if (closed || tooSlow) {
        return;
    }
    if (waiting() == 0) {
        outgoing = std::move(bytes);
        written = 0;
    } else {
        outgoing += bytes;
    }
    queued();
}

void Session::deliverFrame(std::string_view name, std::string_view from, std::string_view target,
                           const void* data, uint32_t size) {
    if (closed || tooSlow) {
        return;
    }
    msg::appendFrame(outgoing, name, from, target, data, size);
    queued();
}

void Session::queued() {
    while (waiting() > shared.maxQueued && !awaitingWritable) {
        if (writeWhatFits()) {
            break;
        }
    }
    if (waiting() > shared.maxQueued) {
        // Nothing more is written: the client would see a gap in its stream.
        tooSlow = true;
        outgoing = std::string();
        written = 0;
        asio::post(socket.get_executor(), [self = shared_from_this()] {
            self->close("too slow: over " + std::to_string(self->shared.maxQueued) +
                        " bytes wait to be written");
        });
        return;
    }
    if (flushPosted || awaitingWritable) {
        return;
    }
    flushPosted = true;
    asio::post(socket.get_executor(), [self = shared_from_this()] {
        self->flushPosted = false;
        self->flush();
    });
}

// Hands the kernel as much of the queue as it takes now; what it leaves waits
// for the socket to become writable.
void Session::flush() {
    while (!closed && waiting() > 0 && !awaitingWritable) {
        error_code ec = writeWhatFits();
        if (ec && ec != asio::error::would_block && ec != asio::error::try_again) {
            close("write failed: " + ec.message());
            return;
        }
        if (ec) {
            awaitWritable();
        }
    }
}

// One write of what waits; would_block when the kernel took all it could.
// Never closes: the caller decides. The queue is one buffer: what was
// written is cut from its front only once it is most of it.
error_code Session::writeWhatFits() {
    error_code ec;
    std::size_t sent = socket.write_some(asio::buffer(outgoing.data() + written, waiting()), ec);
    written += sent;
    if (waiting() == 0) {
        if (outgoing.capacity() > KEPT_QUEUE_BYTES) {
            outgoing = std::string();
        } else {
            outgoing.clear();
        }
        written = 0;
    } else if (written > outgoing.size() / 2) {
        outgoing.erase(0, written);
        written = 0;
    }
    return ec;
}

void Session::awaitWritable() {
    awaitingWritable = true;
    whenReady(tcp::socket::wait_write, &Session::writable);
}

void Session::writable() {
    awaitingWritable = false;
    flush();
}

void Session::close(const std::string& reason) {
    if (closed) {
        return;
    }
    closed = true;
    registration.cancel();
    // The lobby and the count first: once the peer sees the end, the server
    // has forgotten the connection.
    shared.lobby.disconnect(client);
    shared.limits.release(host, registeredSlot);
    shared.onClosed(address + " " + reason);
    error_code ignored;
    socket.shutdown(tcp::socket::shutdown_both, ignored);
    socket.close(ignored);
    outgoing = std::string();
    written = 0;
    // The pending waits end with an error and find the session closed.
}

} // namespace server

#include "server/Session.h"

#include <boost/asio/post.hpp>

#include <algorithm>
#include <vector>

namespace server {

namespace {
// Buffers handed to the kernel in one write.
constexpr std::size_t WRITE_BATCH = 64;
// Reads of the shared buffer in one turn: a socket is read until it is empty,
// unless a client keeps it full, which must not starve the others.
constexpr int READS_PER_TURN = 16;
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
    waitForBytes();
}

// The first bytes land in the session's small buffer: Asio reads at once
// what is there already, so bytes that came while the session was busy are
// never missed. A full small buffer means there may be more, read straight
// into the event loop's large one.
void Session::waitForBytes() {
    socket.async_read_some(asio::buffer(firstBytes),
                           [self = shared_from_this()](const error_code& ec, std::size_t got) {
                               if (self->closed) {
                                   return;
                               }
                               if (ec) {
                                   self->readFailed(ec);
                                   return;
                               }
                               if (!self->take(self->firstBytes.data(), got)) {
                                   return;
                               }
                               if (got < self->firstBytes.size() || self->readAvailable()) {
                                   self->waitForBytes();
                               }
                           });
}

bool Session::readAvailable() {
    std::span<uint8_t> buffer = shared.readBuffer;
    for (int turn = 0; turn < READS_PER_TURN; ++turn) {
        error_code ec;
        std::size_t got = socket.read_some(asio::buffer(buffer.data(), buffer.size()), ec);
        if (ec == asio::error::would_block || ec == asio::error::try_again) {
            return true;
        }
        if (ec) {
            readFailed(ec);
            return false;
        }
        if (!take(buffer.data(), got)) {
            return false;
        }
    }
    return true;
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
    if (closed || queued > shared.maxQueued) {
        return;
    }
    queued += bytes.size();
    queue.push_back(std::move(bytes));
    while (queued > shared.maxQueued && !awaitingWritable && !queue.empty()) {
        if (writeWhatFits()) {
            break;
        }
    }
    if (queued > shared.maxQueued) {
        queue.clear();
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
    while (!closed && !queue.empty() && !awaitingWritable) {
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

// One write of the queue's front; would_block when the kernel took all it
// could. Never closes: the caller decides.
error_code Session::writeWhatFits() {
    std::vector<asio::const_buffer> buffers;
    buffers.reserve(std::min(queue.size(), WRITE_BATCH));
    for (std::size_t i = 0; i < queue.size() && i < WRITE_BATCH; ++i) {
        std::size_t skip = i == 0 ? frontWritten : 0;
        buffers.push_back(asio::buffer(queue[i].data() + skip, queue[i].size() - skip));
    }
    error_code ec;
    std::size_t written = socket.write_some(buffers, ec);
    consume(written);
    return ec;
}

void Session::awaitWritable() {
    awaitingWritable = true;
    socket.async_wait(tcp::socket::wait_write, [self = shared_from_this()](const error_code& ec) {
        self->awaitingWritable = false;
        if (self->closed) {
            return;
        }
        if (ec) {
            self->close("connection error: " + ec.message());
            return;
        }
        self->flush();
    });
}

void Session::consume(std::size_t written) {
    queued -= written;
    while (written > 0) {
        std::size_t left = queue.front().size() - frontWritten;
        if (written < left) {
            frontWritten += written;
            return;
        }
        written -= left;
        frontWritten = 0;
        queue.pop_front();
    }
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
    queue.clear();
    queued = 0;
    frontWritten = 0;
    // The pending waits end with an error and find the session closed.
}

} // namespace server

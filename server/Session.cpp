#include "server/Session.h"

#include <asio/post.hpp>

#include <algorithm>
#include <vector>

namespace server {

namespace {
// Buffers handed to the kernel in one write.
constexpr std::size_t WRITE_BATCH = 64;
// Reads in one turn before the others get theirs.
constexpr int READS_PER_TURN = 4;
} // namespace

Session::Session(asio::ip::tcp::socket socket, Lobby& lobby, std::span<uint8_t> readBuffer,
                 std::size_t maxQueued, std::function<void(const std::string&)> onClosed)
    : socket(std::move(socket)), lobby(lobby), client(lobby.connect(*this)), stream(lobby, client),
      readBuffer(readBuffer), maxQueued(maxQueued), onClosed(std::move(onClosed)) {
    asio::error_code ec;
    auto remote = this->socket.remote_endpoint(ec);
    address =
        ec ? "unknown peer" : remote.address().to_string() + ":" + std::to_string(remote.port());
}

// Everything the lobby knew of this session went with close; the lobby may
// be gone already when the event loop drops its last handlers.
Session::~Session() = default;

void Session::start() {
    waitForBytes();
}

// The first bytes land in the session's small buffer: Asio reads at once
// what is there already, so bytes that came while the session was busy are
// never missed. A full small buffer means there may be more, read straight
// into the event loop's large one.
void Session::waitForBytes() {
    socket.async_read_some(
        asio::buffer(firstBytes),
        [self = shared_from_this()](const asio::error_code& ec, std::size_t got) {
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
    for (int turn = 0; turn < READS_PER_TURN; ++turn) {
        asio::error_code ec;
        std::size_t got = socket.read_some(asio::buffer(readBuffer.data(), readBuffer.size()), ec);
        if (ec == asio::error::would_block || ec == asio::error::try_again) {
            return true;
        }
        if (ec) {
            readFailed(ec);
            return false;
        }
        if (!take(readBuffer.data(), got)) {
            return false;
        }
        if (got < readBuffer.size()) {
            break;
        }
    }
    return true;
}

bool Session::take(const uint8_t* bytes, std::size_t length) {
    if (!stream.feed(bytes, length)) {
        close("sent what is not the protocol");
        return false;
    }
    return true;
}

void Session::readFailed(const asio::error_code& ec) {
    if (ec == asio::error::eof) {
        close(stream.midMessage() ? "closed in the middle of a message" : "closed");
    } else {
        close("read failed: " + ec.message());
    }
}

void Session::deliver(std::string bytes) {
    if (closed) {
        return;
    }
    queued += bytes.size();
    queue.push_back(std::move(bytes));
    // Written at the end of the event loop's current turn, together with
    // whatever else that turn gives this connection; while the kernel takes
    // nothing, only the queue's bound is checked then.
    if (flushPosted || (awaitingWritable && queued <= maxQueued)) {
        return;
    }
    flushPosted = true;
    asio::post(socket.get_executor(), [self = shared_from_this()] {
        self->flushPosted = false;
        self->flush();
    });
}

// Hands the kernel as much of the queue as it takes now. What it leaves waits
// for the socket to become writable, unless there is more of it than the
// queue may hold: then the client is too slow and is dropped.
void Session::flush() {
    while (!closed && !queue.empty() && !awaitingWritable) {
        std::vector<asio::const_buffer> buffers;
        buffers.reserve(std::min(queue.size(), WRITE_BATCH));
        for (std::size_t i = 0; i < queue.size() && i < WRITE_BATCH; ++i) {
            std::size_t skip = i == 0 ? frontWritten : 0;
            buffers.push_back(asio::buffer(queue[i].data() + skip, queue[i].size() - skip));
        }
        asio::error_code ec;
        std::size_t written = socket.write_some(buffers, ec);
        if (ec && ec != asio::error::would_block && ec != asio::error::try_again) {
            close("write failed: " + ec.message());
            return;
        }
        consume(written);
        if (ec) {
            break;
        }
    }
    if (closed || queue.empty()) {
        return;
    }
    if (queued > maxQueued) {
        close("too slow: " + std::to_string(queued) + " bytes wait to be written");
        return;
    }
    if (awaitingWritable) {
        return;
    }
    awaitingWritable = true;
    socket.async_wait(asio::ip::tcp::socket::wait_write,
                      [self = shared_from_this()](const asio::error_code& ec) {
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
    // The lobby and the count first: once the peer sees the end, the server
    // has forgotten the connection.
    lobby.disconnect(client);
    onClosed(address + " " + reason);
    asio::error_code ignored;
    socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    socket.close(ignored);
    queue.clear();
    queued = 0;
    frontWritten = 0;
    // The pending waits end with an error and find the session closed.
}

} // namespace server

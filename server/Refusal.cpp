/*
 * Turns away a game connection with a one-line ERROR answer while keeping the socket open a short
 * time. Lingering owns the refused socket and keeps itself alive through its pending handlers. It
 * drains incoming bytes until the peer closes or the timer fires. A shared counter tracks how many
 * linger, so Refusals can close at once past MAX_LINGERING.
 */
#include "server/Refusal.h"

#include <array>
#include <chrono>

namespace server {

namespace {

// Lives as long as its read or timer handler holds it.
struct Lingering : std::enable_shared_from_this<Lingering> {
    Lingering(tcp::socket socket, std::shared_ptr<std::size_t> waiting)
        : socket(std::move(socket)), timer(this->socket.get_executor()),
          waiting(std::move(waiting)) {
        // The count rises on construction and falls in the destructor, so it follows the object's
        // lifetime exactly.
        ++*this->waiting;
    }
    ~Lingering() { --*waiting; }

    void start() {
        timer.expires_after(Refusals::LINGER);
        // An error here means the wait was cancelled because the peer closed first.
        timer.async_wait([self = shared_from_this()](const error_code& ec) {
            if (!ec) {
                error_code ignored;
                self->socket.close(ignored);
            }
        });
        drain();
    }
    void drain() {
        // Reads until an error, usually end of stream, then cancels the timer so it no longer
        // holds the object.
        socket.async_read_some(asio::buffer(scratch),
                               [self = shared_from_this()](const error_code& ec, std::size_t) {
                                   if (ec) {
                                       self->timer.cancel();
                                       error_code ignored;
                                       self->socket.close(ignored);
                                       return;
                                   }
                                   self->drain();
                               });
    }

    tcp::socket socket;
    asio::steady_timer timer;
    std::shared_ptr<std::size_t> waiting;
    std::array<char, 512> scratch{};
};

} // namespace

void Refusals::refuse(tcp::socket socket, const std::string& reason) {
    error_code ec;
    std::string line = "ERROR " + reason + "\r\n";
    // Non-blocking mode keeps the write from stalling the event loop; only what fits at once is
    // sent.
    socket.non_blocking(true, ec);
    socket.write_some(asio::buffer(line), ec);
    socket.shutdown(tcp::socket::shutdown_send, ec);
    if (*waiting >= MAX_LINGERING) {
        socket.close(ec);
        return;
    }
    std::make_shared<Lingering>(std::move(socket), waiting)->start();
}

} // namespace server

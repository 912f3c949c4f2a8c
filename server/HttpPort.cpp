/*
 * Serves one GET per connection on the shared loop. accept hands each socket to admit, which ends
 * the oldest connection when the list is full, appends a new Connection and starts its header read
 * under a deadline. onHeader picks the status from the parse result, the method and any announced
 * body; otherwise it asks the handler. answer writes the reply and then calls end, which takes the
 * Connection out of `open` and closes it. Connections stay alive through the shared pointers held
 * in the list and in pending handlers.
 */
#include "server/HttpPort.h"

#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>

#include <cstdint>
#include <limits>

namespace server {

namespace beast = boost::beast;
namespace http = boost::beast::http;

namespace {
constexpr std::chrono::milliseconds ACCEPT_BACKOFF{100};
} // namespace

// One caller: the request header is read with a deadline, answered, and the
// connection closed. `place` is its entry in the port's list while it is
// there; eviction and the end of the exchange both take it out.
class HttpPort::Connection : public std::enable_shared_from_this<Connection> {
public:
    // Capping the buffer at HEADER_BYTES makes a longer header fail with header_limit or
    // buffer_overflow, which is answered with 431.
    Connection(tcp::socket socket, HttpPort& port)
        : stream(std::move(socket)), buffer(HEADER_BYTES), port(port) {
        parser.header_limit(HEADER_BYTES);
        // The body is never read: a request that announces one is refused
        // after its header, whatever its size.
        parser.body_limit(std::numeric_limits<std::uint64_t>::max());
    }

    void start(std::list<std::shared_ptr<Connection>>::iterator where) {
        place = where;
        listed = true;
        // The deadline covers the whole header read; when it passes, the read fails and onHeader
        // ends the connection.
        stream.expires_after(port.limits.requestTimeout);
        http::async_read_header(stream, buffer, parser,
                                [self = shared_from_this()](const beast::error_code& ec,
                                                            std::size_t) { self->onHeader(ec); });
    }

    // Taken out of the port's list and closed at once.
    void end() {
        // Erasing the list entry may drop the last other owner; `keep` holds the object until the
        // close is done.
        auto keep = shared_from_this();
        if (listed) {
            listed = false;
            port.open.erase(place);
        }
        beast::error_code ignored;
        stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
        stream.close();
    }

private:
    void onHeader(const beast::error_code& ec) {
        // Already evicted or ended: its slot is gone, so there is nothing more to do.
        if (!listed) {
            return;
        }
        if (ec == http::error::header_limit || ec == http::error::buffer_overflow) {
            answer({431, "text/plain", "request header too large\r\n"});
        } else if (ec) {
            end();
        } else if (parser.get().method() != http::verb::get) {
            answer({405, "text/plain", "only GET is served\r\n"});
        } else if (parser.chunked() || parser.content_length().value_or(0) != 0) {
            answer({413, "text/plain", "a request carries no body here\r\n"});
        } else {
            auto target = parser.get().target();
            answer(port.handler(std::string_view(target.data(), target.size())));
        }
    }

    void answer(HttpPort::Reply reply) {
        response.result(reply.status);
        response.version(11);
        response.set(http::field::content_type, reply.contentType);
        response.set(http::field::connection, "close");
        response.body() = std::move(reply.body);
        response.prepare_payload();
        http::async_write(
            stream, response,
            [self = shared_from_this()](const beast::error_code&, std::size_t) { self->end(); });
    }

    beast::tcp_stream stream;
    beast::flat_buffer buffer;
    http::request_parser<http::empty_body> parser;
    http::response<http::string_body> response;
    HttpPort& port;
    std::list<std::shared_ptr<Connection>>::iterator place;
    bool listed = false;
};

HttpPort::HttpPort(asio::io_context& io, Limits limits, Handler handler)
    : limits(limits), handler(std::move(handler)), acceptor(io), acceptRetry(io) {}

HttpPort::~HttpPort() {
    stop();
}

bool HttpPort::start(const std::string& address, uint16_t port, std::string& error) {
    if (!listenOn(acceptor, address, port, error)) {
        return false;
    }
    boundPort = acceptor.local_endpoint().port();
    accept();
    return true;
}

void HttpPort::stop() {
    error_code ignored;
    // Closing the acceptor makes the pending accept return, and it is then not rearmed.
    acceptor.close(ignored);
    acceptRetry.cancel();
    // Each end erases the front entry, so the loop finishes with the list empty.
    while (!open.empty()) {
        open.front()->end();
    }
}

void HttpPort::accept() {
    acceptor.async_accept([this](const error_code& ec, tcp::socket socket) {
        // A closed acceptor means stop has run, so there is no rearm even when the error is not
        // operation_aborted.
        if (ec == asio::error::operation_aborted || !acceptor.is_open()) {
            return;
        }
        if (ec) {
            // Out of descriptors, most likely: try again shortly, never spin.
            acceptRetry.expires_after(ACCEPT_BACKOFF);
            acceptRetry.async_wait([this](const error_code& wait) {
                if (!wait) {
                    accept();
                }
            });
            return;
        }
        admit(std::move(socket));
        accept();
    });
}

void HttpPort::admit(tcp::socket socket) {
    // Example: with maxConnections 16 and 16 open, the front one, which has waited longest, is
    // ended, leaving 15 before the newcomer makes 16.
    if (open.size() >= limits.maxConnections) {
        open.front()->end();
    }
    auto connection = std::make_shared<Connection>(std::move(socket), *this);
    open.push_back(connection);
    // This iterator to the new last entry stays valid while other entries are erased, so end can
    // remove it directly.
    connection->start(std::prev(open.end()));
}

} // namespace server

/*
 * Runs a bare relay on one Asio event loop, bound to the loopback address. Each accepted
 * connection becomes a RelayPeer that reads into a fixed buffer and feeds the bytes to its frame
 * parser. A peer's first complete frame only enrolls it in the group named by the frame's target.
 * Every later frame is re-encoded and sent to each other live member of that group. The shared
 * Groups map holds only weak pointers, so a peer stays alive through the shared pointer its
 * pending read or write captures.
 */
#include "tools/load/Relay.h"

#include "proto/Frame.h"
#include "tools/load/Outbox.h"

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace load {

namespace {

using asio::ip::tcp;

class RelayPeer;
using Groups = std::map<std::string, std::vector<std::weak_ptr<RelayPeer>>>;

class RelayPeer : public std::enable_shared_from_this<RelayPeer> {
public:
    RelayPeer(tcp::socket socket, Groups& groups) : socket(std::move(socket)), groups(groups) {}

    void read() {
        socket.async_read_some(
            asio::buffer(buffer),
            [self = shared_from_this()](const asio::error_code& ec, std::size_t n) {
                // A false from relay (a parser fault) or a read error stops re-arming the read;
                // the peer is then freed once its last write completes.
                if (!ec && self->relay(n)) {
                    self->read();
                }
            });
    }

    void send(std::string bytes) { outbox.send(shared_from_this(), std::move(bytes)); }

private:
    bool relay(std::size_t length) {
        std::size_t pos = 0;
        while (pos < length) {
            std::size_t used = 0;
            // The parser may take only part of the remaining bytes, so the loop keeps feeding from
            // pos until the whole read is spent.
            auto result = parser.feedInPlace(buffer.data() + pos, length - pos, used);
            pos += used;
            if (result == msg::ParseResult::Fault) {
                return false;
            }
            if (result != msg::ParseResult::Complete) {
                continue;
            }
            const msg::FrameView& frame = parser.view();
            // The first frame only chooses the group and is not relayed; the pointer into the map
            // stays valid because std::map nodes never move.
            if (!group) {
                group = &groups[std::string(frame.target)];
                group->push_back(weak_from_this());
                continue;
            }
            // Entries are never removed, so a member's index stays fixed; that index becomes the
            // receiver's target, and expired entries are skipped.
            for (std::size_t other = 0; other < group->size(); ++other) {
                auto peer = (*group)[other].lock();
                if (peer && peer.get() != this) {
                    peer->send(msg::encodeFrame(frame.name, frame.from, std::to_string(other),
                                                frame.data.data(), frame.data.size()));
                }
            }
        }
        return true;
    }

    tcp::socket socket;
    Groups& groups;
    // The group named by the target of the connection's first message.
    std::vector<std::weak_ptr<RelayPeer>>* group = nullptr;
    msg::FrameParser parser{64 * 1024};
    std::array<uint8_t, 4096> buffer{};
    Outbox outbox{socket};
};

void accept(tcp::acceptor& acceptor, Groups& groups) {
    acceptor.async_accept([&acceptor, &groups](const asio::error_code& ec, tcp::socket socket) {
        if (!ec) {
            socket.set_option(tcp::no_delay(true));
            std::make_shared<RelayPeer>(std::move(socket), groups)->read();
        }
        // Accepting is re-armed after errors as well, so one failed accept does not stop the
        // relay.
        accept(acceptor, groups);
    });
}

} // namespace

int runRelay(uint16_t port) {
    asio::io_context io{1};
    tcp::acceptor acceptor(io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
    // With port 0 the system picks a free port; printing and flushing it lets the caller learn
    // which one.
    std::printf("relay port %u\n", acceptor.local_endpoint().port());
    std::fflush(stdout);
    Groups groups;
    accept(acceptor, groups);
    io.run();
    return 0;
}

} // namespace load

#pragma once

#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace load {

// Bytes written to a socket in the order given, many messages per write.
// The owner passes itself along so that it outlives the write in flight.
class Outbox {
public:
    explicit Outbox(asio::ip::tcp::socket& socket) : socket(socket) {}

    void send(std::shared_ptr<void> owner, std::string bytes) {
        queue.push_back(std::move(bytes));
        if (!writing) {
            write(std::move(owner));
        }
    }

private:
    void write(std::shared_ptr<void> owner) {
        writing = true;
        std::vector<asio::const_buffer> buffers;
        for (std::size_t i = 0; i < queue.size() && i < 64; ++i) {
            buffers.push_back(asio::buffer(queue[i]));
        }
        std::size_t count = buffers.size();
        asio::async_write(socket, buffers,
                          [this, owner, count](const asio::error_code& ec, std::size_t) {
                              writing = false;
                              if (ec) {
                                  return;
                              }
                              queue.erase(queue.begin(), queue.begin() + count);
                              if (!queue.empty()) {
                                  write(owner);
                              }
                          });
    }

    asio::ip::tcp::socket& socket;
    std::deque<std::string> queue;
    bool writing = false;
};

} // namespace load

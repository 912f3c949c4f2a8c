/*
 * Keeps one asynchronous Redis connection whose mutable parts live in a shared State. Each connect
 * builds a fresh State, and every pending resolve, connect, read and write holds the State it
 * started with. When close marks that State closed, late completions return at once without
 * touching the link. Commands queue their callbacks in order and their formatted bytes in an
 * outgoing queue. Only one write is in flight at a time, and the read loop pairs each parsed reply
 * with the oldest waiting callback, or hands it to the push handler when none waits.
 */
#include "server/RedisLink.h"

#include <hiredis/hiredis.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>

#include <array>

namespace server {

namespace {

// Any reply type not listed, including Redis nil, maps to Nil.
RedisReply::Type typeOf(int type) {
    switch (type) {
    case REDIS_REPLY_STATUS:
        return RedisReply::Type::Status;
    case REDIS_REPLY_ERROR:
        return RedisReply::Type::Error;
    case REDIS_REPLY_INTEGER:
        return RedisReply::Type::Integer;
    case REDIS_REPLY_STRING:
        return RedisReply::Type::Text;
    case REDIS_REPLY_ARRAY:
        return RedisReply::Type::Array;
    default:
        return RedisReply::Type::Nil;
    }
}

// Copies recursively so the hiredis reply can be freed at once. Text is taken with its length, so
// zero bytes inside a bulk string survive.
RedisReply copyReply(const redisReply& from) {
    RedisReply to;
    to.type = typeOf(from.type);
    if (to.type == RedisReply::Type::Integer) {
        to.integer = from.integer;
    } else if (to.type == RedisReply::Type::Array) {
        for (std::size_t i = 0; i < from.elements; ++i) {
            to.items.push_back(copyReply(*from.element[i]));
        }
    } else if (from.str) {
        to.text.assign(from.str, from.len);
    }
    return to;
}

} // namespace

// What the pending reads and writes hold on to: the link may be destroyed
// while they wait, and they then find the state closed.
struct RedisLink::State {
    explicit State(asio::io_context& io) : socket(io), resolver(io) {}
    // The reader is freed with its State, so each connection attempt parses with its own reader.
    ~State() {
        if (reader) {
            redisReaderFree(reader);
        }
    }
    tcp::socket socket;
    tcp::resolver resolver;
    redisReader* reader = nullptr;
    std::array<char, 64 * 1024> buffer{};
    std::deque<std::string> outgoing;
    bool writing = false;
    // One entry per command that expects an answer, in order.
    std::deque<OnReply> waiting;
    bool closed = false;
};

RedisLink::RedisLink(asio::io_context& io, std::string host, uint16_t port)
    : state(std::make_shared<State>(io)), host(std::move(host)), port(port) {}

RedisLink::~RedisLink() {
    close();
}

void RedisLink::connect(std::function<void(bool)> done) {
    // The io_context is read before close so the new State runs on the same loop.
    auto& io = static_cast<asio::io_context&>(state->socket.get_executor().context());
    close();
    // A fresh State makes every callback of the previous attempt see its own State as closed.
    state = std::make_shared<State>(io);
    state->reader = redisReaderCreate();
    auto current = state;
    state->resolver.async_resolve(
        host, std::to_string(port),
        [this, current, done](const error_code& ec, const tcp::resolver::results_type& found) {
            if (current->closed) {
                return;
            }
            if (ec) {
                done(false);
                return;
            }
            asio::async_connect(current->socket, found,
                                [this, current, done](const error_code& failed, const auto&) {
                                    if (current->closed) {
                                        return;
                                    }
                                    if (failed) {
                                        done(false);
                                        return;
                                    }
                                    error_code ignored;
                                    current->socket.set_option(tcp::no_delay(true), ignored);
                                    // up is set before done runs, so commands issued inside done
                                    // are sent rather than refused.
                                    up = true;
                                    read();
                                    done(true);
                                });
        });
}

void RedisLink::command(const std::vector<std::string>& args, OnReply reply) {
    if (!up) {
        if (reply) {
            reply(nullptr);
        }
        return;
    }
    // The callback is queued before the bytes are written, so replies arriving in order find their
    // callbacks in the same order.
    state->waiting.push_back(std::move(reply));
    write(args);
}

// No waiting entry is added, so the confirmations and messages of a subscription reach the push
// handler while no command waits.
void RedisLink::subscribe(const std::vector<std::string>& args) {
    if (up) {
        write(args);
    }
}

void RedisLink::write(const std::vector<std::string>& args) {
    std::vector<const char*> argv;
    std::vector<std::size_t> lengths;
    for (const std::string& arg : args) {
        argv.push_back(arg.data());
        lengths.push_back(arg.size());
    }
    char* formatted = nullptr;
    int size = redisFormatCommandArgv(&formatted, static_cast<int>(argv.size()), argv.data(),
                                      lengths.data());
    if (size < 0) {
        return;
    }
    // The formatted bytes are copied into the queue before hiredis's buffer is freed.
    state->outgoing.emplace_back(formatted, static_cast<std::size_t>(size));
    redisFreeCommand(formatted);
    // Only one async_write runs at a time; later commands wait in outgoing until writeNext picks
    // them up.
    if (!state->writing) {
        writeNext();
    }
}

// Everything queued goes out in one write.
void RedisLink::writeNext() {
    std::string bytes;
    for (std::string& part : state->outgoing) {
        bytes += part;
    }
    state->outgoing.clear();
    if (bytes.empty()) {
        state->writing = false;
        return;
    }
    state->writing = true;
    auto current = state;
    // The shared string keeps the bytes alive until the write completes.
    auto owned = std::make_shared<std::string>(std::move(bytes));
    asio::async_write(current->socket, asio::buffer(*owned),
                      [this, current, owned](const error_code& ec, std::size_t) {
                          if (current->closed) {
                              return;
                          }
                          if (ec) {
                              fail();
                              return;
                          }
                          // Sends whatever was queued during the write, or clears writing when
                          // nothing was.
                          writeNext();
                      });
}

void RedisLink::read() {
    auto current = state;
    current->socket.async_read_some(
        asio::buffer(current->buffer), [this, current](const error_code& ec, std::size_t got) {
            if (current->closed) {
                return;
            }
            // A read error or bytes the reader cannot parse both end the connection.
            if (ec || redisReaderFeed(current->reader, current->buffer.data(), got) != REDIS_OK) {
                fail();
                return;
            }
            void* raw = nullptr;
            // Drains every complete reply already buffered. The closed check stops the loop when a
            // handler has closed the link.
            while (!current->closed && redisReaderGetReply(current->reader, &raw) == REDIS_OK &&
                   raw) {
                RedisReply reply = copyReply(*static_cast<redisReply*>(raw));
                freeReplyObject(raw);
                raw = nullptr;
                if (current->waiting.empty()) {
                    if (pushHandler) {
                        pushHandler(reply);
                    }
                    continue;
                }
                // The callback is taken out and popped before it runs, so it may issue new
                // commands without disturbing the queue.
                OnReply handler = std::move(current->waiting.front());
                current->waiting.pop_front();
                if (handler) {
                    handler(&reply);
                }
            }
            if (!current->closed) {
                read();
            }
        });
}

void RedisLink::fail() {
    // Keeps the failing State, because a handler below may call connect and replace state.
    std::shared_ptr<State> failed = state;
    // close clears up, so it is read first; the down handler runs only for a connection that had
    // been up.
    bool wasUp = up;
    close();
    for (auto& handler : failed->waiting) {
        if (handler) {
            handler(nullptr);
        }
    }
    failed->waiting.clear();
    if (wasUp && downHandler) {
        downHandler();
    }
}

// Clears up every time and tears the State down only once, so repeated calls are harmless.
void RedisLink::close() {
    up = false;
    if (state->closed) {
        return;
    }
    state->closed = true;
    error_code ignored;
    state->resolver.cancel();
    state->socket.close(ignored);
}

} // namespace server

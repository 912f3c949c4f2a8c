#pragma once

#include "server/Asio.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace server {

// One answer of Redis, copied out of the reader's own structures.
struct RedisReply {
    enum class Type { Nil, Status, Error, Integer, Text, Array };
    Type type = Type::Nil;
    long long integer = 0;
    std::string text;
    std::vector<RedisReply> items;

    bool isError() const { return type == Type::Error; }
};

// One connection to Redis on the server's event loop: commands are written
// as they come and their answers handed to their callbacks in order, so the
// loop never waits on Redis. hiredis only formats the commands and reads the
// answers. A subscribed connection's messages, which answer no command, go
// to the push handler. When the connection fails, every waiting callback is
// called with no answer and the down handler once; the owner reconnects.
class RedisLink {
public:
    using OnReply = std::function<void(const RedisReply*)>;
    using OnPush = std::function<void(const RedisReply&)>;

    RedisLink(asio::io_context& io, std::string host, uint16_t port);
    ~RedisLink();
    RedisLink(const RedisLink&) = delete;
    RedisLink& operator=(const RedisLink&) = delete;

    // Connects; `done` hears whether it worked.
    void connect(std::function<void(bool)> done);
    // Sends a command whose answer goes to `reply` (none: the answer is
    // read and dropped). Without a connection `reply` hears no answer at
    // once.
    void command(const std::vector<std::string>& args, OnReply reply = {});
    // Sends a command whose answers are pushes (SUBSCRIBE).
    void subscribe(const std::vector<std::string>& args);
    void onPush(OnPush push) { pushHandler = std::move(push); }
    void onDown(std::function<void()> down) { downHandler = std::move(down); }
    bool isUp() const { return up; }
    // Ends the connection without calling the down handler.
    void close();

private:
    struct State;
    void write(const std::vector<std::string>& args);
    void writeNext();
    void read();
    void fail();

    std::shared_ptr<State> state;
    std::string host;
    uint16_t port;
    OnPush pushHandler;
    std::function<void()> downHandler;
    bool up = false;
};

} // namespace server

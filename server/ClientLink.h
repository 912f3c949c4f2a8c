#pragma once

#include "proto/Frame.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace server {

// What the lobby needs of a connection: hand it bytes to write. A link never
// calls back into the lobby from deliver; a connection that cannot keep up
// closes itself later, from the event loop.
class ClientLink {
public:
    virtual ~ClientLink() = default;
    virtual void deliver(std::string bytes) = 0;
    // One message to write; a link may encode it straight into its queue.
    virtual void deliverFrame(std::string_view name, std::string_view from, std::string_view target,
                              const void* data, uint32_t size) {
        deliver(msg::encodeFrame(name, from, target, data, size));
    }
    // The peer's address, for the log.
    virtual std::string peer() const = 0;
    // Asked before a name is granted: false when the peer's address has as
    // many registered users as it may.
    virtual bool claimRegisteredSlot() { return true; }
    // Ends the connection, from the event loop (never from inside the lobby).
    virtual void close(const std::string& reason) { (void)reason; }
};

// A pending call of the event loop; destroying it cancels the call.
class Timer {
public:
    virtual ~Timer() = default;
};

using StartTimer =
    std::function<std::unique_ptr<Timer>(std::chrono::milliseconds, std::function<void()>)>;
using LogLine = std::function<void(const std::string&)>;

} // namespace server

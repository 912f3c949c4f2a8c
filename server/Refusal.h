#pragma once

#include "server/Asio.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

namespace server {

// Game connections turned away at once. Each gets one line, "ERROR" and the
// reason ("ERROR server full"), and its end of the connection is shut; then
// whatever it sends is read and thrown away until it closes or LINGER
// passes, so its own name line cannot turn the close into a reset that would
// lose the answer. At most MAX_LINGERING wait so at once; past that the
// connection is closed right after the line.
class Refusals {
public:
    static constexpr std::size_t MAX_LINGERING = 64;
    static constexpr std::chrono::milliseconds LINGER{2000};

    void refuse(tcp::socket socket, const std::string& reason);
    std::size_t lingering() const { return *waiting; }

private:
    std::shared_ptr<std::size_t> waiting = std::make_shared<std::size_t>(0);
};

} // namespace server

#pragma once

#include <cstddef>

namespace server {

// Every connection is a descriptor, and the game port shares the process's
// descriptors with the web port. The descriptors kept aside for everything
// else: listening sockets, the event loop, the log, refused connections
// that are being answered.
inline constexpr std::size_t RESERVED_DESCRIPTORS = 160;

// Raises the soft descriptor limit to the hard one; the limit now in force.
std::size_t raiseDescriptorLimit();

// How many game and web connections fit in `descriptors`: the asked figures
// when they fit, else the web share cut to a quarter of what is left at most
// and the game share to the rest; `capped` says whether anything was cut.
struct ConnectionBudget {
    std::size_t game = 0;
    std::size_t web = 0;
    bool capped = false;
};
ConnectionBudget fitConnections(std::size_t descriptors, std::size_t game, std::size_t web);

} // namespace server

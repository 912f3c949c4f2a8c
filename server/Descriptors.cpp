/*
 * Fits the connection counts to the process's descriptors: the soft limit is raised to the hard
 * one, and whatever is left after RESERVED_DESCRIPTORS is split between game and web connections.
 */
#include "server/Descriptors.h"

#include <sys/resource.h>

#include <algorithm>

namespace server {

std::size_t raiseDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) {
        // If the limit cannot be read, 1024 is assumed.
        return 1024;
    }
    if (limit.rlim_cur < limit.rlim_max) {
        rlimit raised = limit;
        raised.rlim_cur = limit.rlim_max;
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0) {
            limit = raised;
        }
    }
    return limit.rlim_cur == RLIM_INFINITY ? static_cast<std::size_t>(1) << 20
                                           : static_cast<std::size_t>(limit.rlim_cur);
}

ConnectionBudget fitConnections(std::size_t descriptors, std::size_t game, std::size_t web) {
    std::size_t spare =
        descriptors > RESERVED_DESCRIPTORS + 2 ? descriptors - RESERVED_DESCRIPTORS : 2;
    if (game + web <= spare) {
        return {game, web, false};
    }
    // Example: 1024 descriptors leave 864 spare; asking for 1000 of each gives web 216 (a quarter
    // of 864) and game the remaining 648.
    std::size_t webShare = std::max<std::size_t>(1, std::min(web, spare / 4));
    return {std::max<std::size_t>(1, std::min(game, spare - webShare)), webShare, true};
}

} // namespace server

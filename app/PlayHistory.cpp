/*
 * Copies the newest n plays, oldest first; std::min keeps the start from underflowing.
 */
#include "app/PlayHistory.h"

#include <algorithm>

std::vector<TablePlay> PlayHistory::last(std::size_t n) const {
    const std::size_t from = plays.size() - std::min(n, plays.size());
    return std::vector<TablePlay>(plays.begin() + static_cast<std::ptrdiff_t>(from), plays.end());
}

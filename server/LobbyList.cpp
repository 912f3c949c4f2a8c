/*
 * Encodes the list once per change of entries and cuts each reader's copy from that text: update
 * rebuilds the full text and each line's start, and textFor gives an unlisted reader the shared
 * prefix and a listed one the full text without its own line.
 */
#include "server/LobbyList.h"

#include <algorithm>

namespace server {

bool LobbyList::update(std::vector<Entry> entries) {
    if (entries == listed) {
        return false;
    }
    listed = std::move(entries);
    full.clear();
    starts.clear();
    indexOf.clear();
    for (const auto& [name, busy] : listed) {
        indexOf.emplace(name, starts.size());
        starts.push_back(full.size());
        full.append(name).append(busy ? "=1\n" : "=0\n");
    }
    starts.push_back(full.size());
    // With shown 2 and three entries, shared ends at starts[2], so an unlisted reader sees at most
    // two users.
    std::size_t sharedEnd = starts[std::min(shown, listed.size())];
    shared = full.substr(0, sharedEnd);
    shared.push_back('\0');
    return true;
}

std::string LobbyList::textFor(const std::string& reader) const {
    auto found = indexOf.find(reader);
    if (found == indexOf.end()) {
        return shared;
    }
    std::size_t index = found->second;
    std::string text = full;
    text.erase(starts[index], starts[index + 1] - starts[index]);
    text.push_back('\0');
    return text;
}

} // namespace server

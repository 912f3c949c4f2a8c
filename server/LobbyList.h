#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace server {

// The lobby list as the readers get it: one line "name=value\n" per user,
// value "1" for a user who cannot be invited. The lobby hands it the users in
// the order they are to appear (available ones first), at most `shown` + 1 of
// them; a reader sees at most `shown` users and never itself. The text is
// encoded once per change: a reader not on the list gets the shared text, a
// listed one the full text without its own line.
class LobbyList {
public:
    using Entry = std::pair<std::string, bool>;

    explicit LobbyList(std::size_t shown) : shown(shown) {}

    std::size_t capacity() const { return shown + 1; }
    // Takes the new entries; false when they are what the list showed.
    bool update(std::vector<Entry> entries);
    // The data block for `reader`: the text and its closing zero.
    std::string textFor(const std::string& reader) const;
    std::size_t bytes() const { return shared.size(); }

private:
    std::size_t shown;
    std::vector<Entry> listed;
    std::unordered_map<std::string, std::size_t> indexOf;
    // Where each listed user's line starts in `full`, and `full`'s length.
    std::vector<std::size_t> starts;
    std::string full;
    std::string shared;
};

} // namespace server

#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

namespace server {

// Game connections per peer address, so that one address cannot take every
// slot: at most `maxUnregistered` of its connections may wait for a name and
// at most `maxRegistered` may hold one. The counts of an address vanish with
// its last connection.
class AddressLimits {
public:
    AddressLimits(std::size_t maxUnregistered, std::size_t maxRegistered)
        : maxUnregistered(maxUnregistered), maxRegistered(maxRegistered) {}

    // A new connection from `address`: false (and not counted) when the
    // address already has its share of unregistered ones.
    bool admit(const std::string& address);
    // The connection takes a name: false (and still unregistered) when the
    // address has its share of registered ones.
    bool promote(const std::string& address);
    // The connection ended.
    void release(const std::string& address, bool registered);

    std::size_t addresses() const { return counts.size(); }

private:
    struct Count {
        std::size_t unregistered = 0;
        std::size_t registered = 0;
    };
    std::size_t maxUnregistered;
    std::size_t maxRegistered;
    std::unordered_map<std::string, Count> counts;
};

} // namespace server

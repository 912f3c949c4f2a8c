/*
 * Counts connections per address, with one map entry holding the unregistered and registered
 * totals. admit adds an unregistered connection, promote moves one across to registered, and
 * release removes one of either kind, erasing the entry when both counts reach zero.
 */
#include "server/AddressLimits.h"

namespace server {

bool AddressLimits::admit(const std::string& address) {
    auto found = counts.find(address);
    if (found != counts.end() && found->second.unregistered >= maxUnregistered) {
        return false;
    }
    // With no entry yet the address has no connections, and operator[] creates the entry at zero.
    ++counts[address].unregistered;
    return true;
}

bool AddressLimits::promote(const std::string& address) {
    auto found = counts.find(address);
    if (found == counts.end() || found->second.unregistered == 0 ||
        found->second.registered >= maxRegistered) {
        return false;
    }
    --found->second.unregistered;
    ++found->second.registered;
    return true;
}

void AddressLimits::release(const std::string& address, bool registered) {
    auto found = counts.find(address);
    if (found == counts.end()) {
        return;
    }
    std::size_t& count = registered ? found->second.registered : found->second.unregistered;
    // The guard keeps an unmatched release from wrapping the count below zero.
    if (count > 0) {
        --count;
    }
    if (found->second.unregistered == 0 && found->second.registered == 0) {
        counts.erase(found);
    }
}

} // namespace server

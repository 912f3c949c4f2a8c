/*
 * Resolves host names to IPv4 addresses through one process-wide, replaceable function guarded by
 * a mutex; when none is set, the system resolver answers.
 */
#include "net/HostLookup.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <mutex>

namespace {

std::mutex& lookupMutex() {
    static std::mutex mutex;
    return mutex;
}

HostLookup& currentLookup() {
    static HostLookup lookup;
    return lookup;
}

} // namespace

std::vector<uint32_t> systemHostLookup(const std::string& host) {
    in_addr literal{};
    // A dotted address is answered before the empty check and without the resolver, so tests that
    // use literal addresses never reach a name server.
    if (inet_pton(AF_INET, host.c_str(), &literal) == 1) {
        return {literal.s_addr};
    }
    if (host.empty()) {
        return {};
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0) {
        return {};
    }
    std::vector<uint32_t> addresses;
    for (addrinfo* entry = found; entry; entry = entry->ai_next) {
        if (entry->ai_family == AF_INET && entry->ai_addr) {
            // s_addr is kept as it comes, in network byte order.
            addresses.push_back(reinterpret_cast<sockaddr_in*>(entry->ai_addr)->sin_addr.s_addr);
        }
    }
    freeaddrinfo(found);
    return addresses;
}

std::vector<uint32_t> lookupHost(const std::string& host) {
    HostLookup lookup;
    {
        std::lock_guard<std::mutex> lock(lookupMutex());
        // The function is copied under the lock and called outside it, so a slow lookup never
        // blocks setHostLookup, and a replacement cannot destroy the function during the call.
        lookup = currentLookup();
    }
    return lookup ? lookup(host) : systemHostLookup(host);
}

HostLookup setHostLookup(HostLookup lookup) {
    std::lock_guard<std::mutex> lock(lookupMutex());
    HostLookup previous = std::move(currentLookup());
    currentLookup() = std::move(lookup);
    return previous;
}

#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The host-name lookup the socket connects through. It is replaceable so that
// tests never ask a name server: they use dotted addresses, which the system
// lookup answers by itself, or put in a lookup of their own.

// IPv4 addresses in network byte order, in the order the lookup gives them;
// empty when the name is unknown.
using HostLookup = std::function<std::vector<uint32_t>(const std::string& host)>;

// The system's lookup: a dotted address is taken as it stands, any other name
// goes to the resolver (getaddrinfo, safe on any thread).
std::vector<uint32_t> systemHostLookup(const std::string& host);

// The lookup currently in use.
std::vector<uint32_t> lookupHost(const std::string& host);

// Puts `lookup` in use and returns the one it replaces; an empty function
// brings back the system's.
HostLookup setHostLookup(HostLookup lookup);

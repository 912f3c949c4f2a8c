#pragma once

#include <cstdint>

namespace load {

// The practical ceiling on this machine: the same relay as runRelay written
// straight on epoll, with no library between it and the kernel. Each ready
// socket is read until it is empty, its messages are relayed to the other
// members of its group with plain send calls, and what the kernel does not
// take waits for the socket to become writable.
int runEpollRelay(uint16_t port);

} // namespace load

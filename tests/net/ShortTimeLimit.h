#pragma once

#include "net/TCPSock.h"

#include <chrono>

// The network time limit cut to a fifth of a second for one test, so that
// giving up on a silent peer is tested without waiting 10 s.
class ShortTimeLimit {
public:
    explicit ShortTimeLimit(std::chrono::milliseconds limit = std::chrono::milliseconds(200))
        : previous(TCPSock::setTimeLimit(limit)) {}
    ~ShortTimeLimit() { TCPSock::setTimeLimit(previous); }
    ShortTimeLimit(const ShortTimeLimit&) = delete;
    ShortTimeLimit& operator=(const ShortTimeLimit&) = delete;

private:
    std::chrono::milliseconds previous;
};

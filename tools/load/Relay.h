#pragma once

#include <cstdint>

namespace load {

// The ceiling to measure the game server against: a bare Asio relay of the
// same framing on one event loop. A connection's first message names its
// group in its target; each later message is parsed and written, with the
// receiver's index as target, to the group's other members. No names, no
// lobby, no checks beyond the frame parser's.
int runRelay(uint16_t port);

} // namespace load

#pragma once

#include "engine/HandRecord.h"

// The simulator writes its hands in the engine's record of a hand.
namespace sim {

using Move = engine::Move;
using HandRecord = engine::HandRecord;
using engine::toJsonLine;

} // namespace sim

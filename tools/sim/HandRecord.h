#pragma once

#include "engine/Card.h"
#include "engine/ScoreRecord.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace sim {

// One card played: by whom, in which round, and the table cards it took.
struct Move {
    int seat = -1;
    int round = 0;
    engine::Card card;
    engine::CardVector takes;
    bool sweep = false;
};

// Everything one simulated hand did, from the deal to the scores.
struct HandRecord {
    int hand = 0;
    uint32_t seed = 0;
    int dealer = 0;
    bool decreasing = false;
    std::array<engine::CardVector, engine::SeatCount> deal;
    std::vector<Move> moves;
    int lastTaker = -1;
    engine::CardVector leftover;
    engine::ScoreRecord team1;
    engine::ScoreRecord team2;
};

// The hand as one JSON object on one line, keys in a fixed order and no
// blanks, as tests and tuning tools read it.
std::string toJsonLine(const HandRecord& record);

} // namespace sim

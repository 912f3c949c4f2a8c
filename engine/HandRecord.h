#pragma once

#include "engine/Card.h"
#include "engine/ScoreRecord.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// One card played: by whom, in which round, and the table cards it took.
struct Move {
    int seat = -1;
    int round = 0;
    Card card;
    CardVector takes;
    bool sweep = false;
};

// Everything one hand did, from the deal to the scores: what the simulator
// prints and what an online hand's history keeps.
struct HandRecord {
    int hand = 0;
    uint32_t seed = 0;
    // An online hand's seed (SHA-256, in hexadecimal) stands in the place of
    // the tick count when it is known.
    std::string digestSeed;
    int dealer = 0;
    bool decreasing = false;
    std::array<CardVector, SeatCount> deal;
    std::vector<Move> moves;
    int lastTaker = -1;
    CardVector leftover;
    ScoreRecord team1;
    ScoreRecord team2;
};

// The hand as one JSON object on one line, keys in a fixed order and no
// blanks, as tests and tuning tools read it. `extra` (keys and values, with
// a leading comma) goes in before the closing brace.
std::string toJsonLine(const HandRecord& record, const std::string& extra = "");

// A text as a JSON string, quotes included.
std::string jsonString(const std::string& text);

} // namespace engine

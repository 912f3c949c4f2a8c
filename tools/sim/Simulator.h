#pragma once

#include "tools/sim/HandRecord.h"
#include "tools/sim/SimEngine.h"
#include "tools/sim/SimOptions.h"

#include <array>
#include <string>

#include <cstdint>
#include <optional>
#include <ostream>

namespace sim {

// The names the simulator gives the seats.
extern const std::array<std::string, engine::SeatCount> simulatedSeatNames;

// Seats the four computer players under the names and deals with the given dealer, the deal
// seeded with the tick count `seed`; false when the engine refuses.
bool startHand(SimEngine& engine, uint32_t seed, int dealer, bool decreasing,
               const std::array<std::string, engine::SeatCount>& names = simulatedSeatNames);

// What the controller does after each step that changed something: every seat's visible cards
// refreshed (scratch is only a buffer).
void refreshSeats(engine::BrivolaEngine& engine, engine::CardVector& scratch);

// Plays one hand as the controller would: four computer seats, the deal
// seeded with the given tick count, a "MainGame" mailbox that catches the
// end of the hand, steps of simulated time with every seat's visible cards
// refreshed after each step that changed something, then the scores.
// Nothing when the hand does not end (a fault of a player).
std::optional<HandRecord> playHand(int hand, uint32_t seed, int dealer, bool decreasing,
                                   const Lineup& lineup = {});

// Tells on standard error that a hand did not end.
void reportUnfinished(std::ostream& out, int hand, uint32_t seed);

// Plays the hands the options ask for and writes the JSON lines or the
// readable summary (or, with duplicate, the duplicate's); false when a hand
// could not be played.
bool runSimulation(const SimOptions& options, uint32_t firstSeed, std::ostream& out);

} // namespace sim

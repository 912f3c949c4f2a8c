#pragma once

#include "engine/ExpertSearch.h"
#include "engine/Types.h"

#include <cstdint>
#include <optional>

namespace engine {

class BrivolaEngine;

// A hint for the seat on turn: the card the expert would play in its place
// and the combination it would take (the card first, then the table cards;
// empty when the card is put down). The expert works it out from what that
// seat may know and nothing more: its own hand, the table, every card
// captured and every sweep so far, and how many cards each seat still holds.
struct ExpertHint {
    Card card;
    CardVector combination;

    // The hint for the seat, or none when it is not that seat's turn or it
    // holds no card. The same seed and position give the same hint.
    static std::optional<ExpertHint> forSeat(const BrivolaEngine& engine, int seat, uint64_t seed,
                                             const ExpertBudget& budget = {});
};

} // namespace engine

#pragma once

#include "engine/BrivolaEngine.h"
#include "engine/PlayerExpert.h"

namespace sim {

// The expert shown every hand at the table: its search plays on the true
// deal instead of samples. A check of the search for its developers, never
// a player of the game: a search that plays better must gain from true
// information.
class CheatingExpert : public engine::PlayerExpert {
public:
    CheatingExpert(const engine::BrivolaEngine& table, uint64_t seed,
                   const engine::ExpertBudget& budget)
        : PlayerExpert(seed, budget), table(table) {}

protected:
    engine::HandState knownPosition(const engine::CardVector& cards) const override;

private:
    const engine::BrivolaEngine& table;
};

} // namespace sim

#pragma once

#include "engine/Card.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <string>

namespace sim {

// Reading the JSON lines that describe hands (the simulator's, a bot's, an
// online history's) and checking them one by one.
class HandLines {
public:
    // A [suit,value] pair of the deck.
    static std::optional<engine::Card> card(const nlohmann::json& pair);
    // A list of such pairs.
    static std::optional<engine::CardVector> cards(const nlohmann::json& list);
    // Runs `check` (empty when the hand checks out, else why not) on every
    // line that holds a hand's "moves" and prints "line N: <good>" or
    // "line N: <bad>: why"; true when there was a hand and each checked out.
    static bool checkEach(std::istream& lines, std::ostream& out,
                          const std::function<std::string(const std::string&)>& check,
                          const std::string& good, const std::string& bad);
};

} // namespace sim

/*
 * Parses cards from JSON hand lines and checks such lines one by one. card accepts only a
 * two-integer array that makes a valid card; cards maps it over a list and fails as a whole on any
 * bad entry, so an empty list yields an empty vector. checkEach hands every line that mentions
 * "moves" to the given check and prints one verdict per line.
 */
#include "tools/sim/HandLines.h"

#include <nlohmann/json.hpp>

namespace sim {

std::optional<engine::Card> HandLines::card(const nlohmann::json& pair) {
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number_integer() ||
        !pair[1].is_number_integer()) {
        return std::nullopt;
    }
    engine::Card card(pair[0].get<int>(), pair[1].get<int>());
    return card.isValid() ? std::optional<engine::Card>(card) : std::nullopt;
}

std::optional<engine::CardVector> HandLines::cards(const nlohmann::json& list) {
    if (!list.is_array()) {
        return std::nullopt;
    }
    engine::CardVector cards;
    for (const nlohmann::json& pair : list) {
        std::optional<engine::Card> one = card(pair);
        if (!one) {
            return std::nullopt;
        }
        cards.push_back(*one);
    }
    return cards;
}

bool HandLines::checkEach(std::istream& lines, std::ostream& out,
                          const std::function<std::string(const std::string&)>& check,
                          const std::string& good, const std::string& bad) {
    bool allGood = true;
    int hands = 0;
    std::string text;
    // Line numbers count every line read, skipped ones included, so they match the input.
    for (int number = 1; std::getline(lines, text); ++number) {
        // A plain text search: lines without a quoted "moves" are skipped and not counted as
        // hands.
        if (text.find("\"moves\"") == std::string::npos) {
            continue;
        }
        ++hands;
        const std::string why = check(text);
        out << "line " << number << ": " << (why.empty() ? good : bad + ": " + why) << "\n";
        allGood = allGood && why.empty();
    }
    if (hands == 0) {
        out << "no hands\n";
    }
    // Input with no hands fails even though nothing disagreed.
    return allGood && hands > 0;
}

} // namespace sim

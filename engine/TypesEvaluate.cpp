// The computer player's value of a capture, shared with the engine, which
// tells an empty combination by it.
#include "engine/Types.h"

namespace engine {

float Types::evaluateCapture(int tableLeft, const CardVector& combination) {
    if (combination.empty()) {
        return 0.0f;
    }
    // Single-precision sums in a fixed order: the share of every card, the
    // Diamonds one by one, the seven of Diamonds, the sweep. The order matters
    // to the last bit, and ties between plays are decided on that bit.
    float value = static_cast<float>(combination.size()) * (1.0f / 21.0f);
    for (const Card& card : combination) {
        if (card.suit == 0) {
            value += 1.0f / 6.0f;
        }
    }
    if (contains(combination, SevenOfDiamonds)) {
        value += 1.0f;
    }
    if (tableLeft == 0) {
        value += 1.0f;
    }
    return value;
}

} // namespace engine

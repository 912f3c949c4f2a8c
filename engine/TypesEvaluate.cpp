// The computer player's value of a capture, shared with the engine, which
// tells an empty combination by it.
#include "engine/Types.h"

namespace engine {

float Types::evaluateCapture(int tableLeft, const CardVector& combination) {
    if (combination.empty()) {
        return 0.0f;
    }
    float value = static_cast<float>(combination.size()) / 21.0f;
    for (const Card& card : combination) {
        if (card.suit == 0) {
            value += 1.0f / 6.0f;
        }
        if (card == SevenOfDiamonds) {
            value += 1.0f;
        }
    }
    if (tableLeft == 0) {
        value += 1.0f;
    }
    return value;
}

} // namespace engine

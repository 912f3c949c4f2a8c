// The expert that sees every hand.
#include "tools/sim/CheatingExpert.h"

namespace sim {

using namespace engine;

// Starts from the base expert's view, then replaces every seat's hand with the cards the table
// really holds and recounts cardsLeft as their sum, so the search plays on the true deal.
HandState CheatingExpert::knownPosition(const CardVector& cards) const {
    HandState position = PlayerExpert::knownPosition(cards);
    position.cardsLeft = 0;
    for (int seat = 0; seat < SeatCount; ++seat) {
        const CardVector& held = table.getPlayer(seat)->hand;
        position.hands[seat] = maskOf(held);
        position.cardsLeft += static_cast<int>(held.size());
    }
    return position;
}

} // namespace sim

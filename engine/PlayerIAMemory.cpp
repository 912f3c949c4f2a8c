// What the computer player remembers of every play at the table.
#include "engine/PlayerIA.h"

#include <algorithm>

namespace engine {

namespace {

bool isSingleCardSum(int sum) {
    return sum >= 1 && sum <= ValueCount;
}

// Value markers (0, value) .. (count - 1, value): count cards of that value.
void appendMarkers(CardVector& markers, int value, int count) {
    for (int k = 0; k < count; ++k) {
        markers.emplace_back(k, value);
    }
}

} // namespace

void PlayerIA::cardPlayed(const CardVector& combination, const CardVector& table, int seat,
                          int round) {
    rememberExposure(table);
    if (seat == id) {
        keepNotable(ownNotable, lastOwnCapture, kept);
        lastOwnCapture = combination;
        keepNotable(seenNotable, seenSinceLastTurn, kept);
        seenSinceLastTurn.clear();
    }
    removeCards(seenSinceLastTurn, combination);
    appendCards(seenSinceLastTurn, combination);
    removeCards(seenSinceLastTurn, table);
    appendCards(seenSinceLastTurn, table);

    if (seat == id) {
        const int sum = faceSum(table);
        if (isSingleCardSum(sum)) {
            sumLeft = sum;
        }
    } else if (sumLeft != 0) {
        // The next seat did not sweep the sum left to it.
        if (!table.empty()) {
            nextLacks.emplace_back(0, sumLeft - 1);
        }
        sumLeft = 0;
    }
    rememberNextSeat(table, seat, round);
    tidyNextHolds();
}

void PlayerIA::rememberExposure(const CardVector& table) {
    for (const Card& card : hand) {
        if (card.isValid()) {
            exposure[card.suit][card.value] += 1 + 5 * (countValue(hand, card.value) - 1);
        }
    }
    for (const Card& card : table) {
        if (card.isValid()) {
            exposure[card.suit][card.value] += 1;
        }
    }
}

void PlayerIA::rememberNextSeat(const CardVector& table, int seat, int round) {
    if (round >= 6 || seat != (id + 1) % SeatCount) {
        return;
    }
    const int sum = faceSum(table);
    if (!isSingleCardSum(sum)) {
        return;
    }
    // The next seat left a sum it is taken to be able to cover: it holds
    // every card of that value still unseen.
    const int value = sum - 1;
    CardVector markers;
    appendMarkers(markers, value, CardsPerValue - countAccounted(CardVector(), value));
    removeCards(nextHolds, markers);
    appendCards(nextHolds, markers);
}

void PlayerIA::tidyNextHolds() {
    CardVector values;
    for (const Card& marker : nextHolds) {
        if (std::none_of(values.begin(), values.end(),
                         [&marker](const Card& v) { return v.value == marker.value; })) {
            values.push_back(marker);
        }
    }
    CardVector dropped;
    for (const Card& first : values) {
        const int value = first.value;
        int held = countValue(nextHolds, value);
        int unseen = CardsPerValue - countAccounted(CardVector(), value);
        // Unseen cards beyond those the next seat is believed to hold are
        // taken as seen.
        while (unseen > held) {
            --unseen;
            const Card marker(unseen, value);
            if (!contains(seenNotable, marker)) {
                seenNotable.push_back(marker);
            }
        }
        // It cannot hold more than are still unseen.
        while (held > unseen) {
            --held;
            dropped.emplace_back(held, value);
        }
    }
    removeCards(nextHolds, dropped);
}

void PlayerIA::keepNotable(CardVector& destination, const CardVector& source, CardVector& output) {
    output.clear();
    for (const Card& card : source) {
        if (card.value == Seven) {
            output.push_back(card);
        }
        // A seven seen long is kept a second time.
        const int threshold = card.value == Six ? 4 : 20;
        if (exposureOf(card) > threshold) {
            output.push_back(card);
        }
    }
    removeCards(destination, output);
    appendCards(destination, output);
}

} // namespace engine

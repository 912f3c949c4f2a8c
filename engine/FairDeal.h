#pragma once

#include "engine/Deck.h"
#include "support/Sha256.h"

#include <vector>

namespace engine {

// The deal of an online table, which every program at the table can check
// once the hand is over. Each program draws 32 secret bytes and first sends
// only their SHA-256 (its commitment); the guests reveal their bytes once
// every commitment is in, the owner at the end of the hand. The seed is
//
//     seed = SHA-256(owner's bytes || guests' bytes in the owner's seat order)
//
// and the deck is shuffled from it by Fisher-Yates driven by SHA-256 in
// counter mode:
//
//   - the byte stream is SHA-256(seed || 0), SHA-256(seed || 1), ... with
//     the counter as 8 bytes little-endian, each block's 32 bytes in order;
//   - a number below n is drawn from 4 stream bytes read as a little-endian
//     32-bit w: w is refused and 4 more bytes are read while
//     w >= 2^32 - (2^32 mod n), else the number is w mod n;
//   - the deck starts in order (suit 0 to 3, within each suit value 0 to 9);
//     for i = 39 down to 1, j = a number below i + 1, swap cards i and j.
//
// Then ten cards to each seat in the owner's numbering: cards 0 to 9 of the
// shuffled deck to seat 0 (the owner), 10 to 19 to seat 1, and so on.
class FairDeal {
public:
    using Digest = fair::Digest;

    static Digest commitment(const Digest& secret);
    static Digest seed(const Digest& owner, const std::vector<Digest>& guests);
    static Deck shuffle(const Digest& seed);
    // The four hands in the owner's numbering, each in deal order.
    static Hands deal(const Digest& seed);
};

} // namespace engine

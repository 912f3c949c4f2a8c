/*
 * Turns the secrets of the players at an online table into a seed, and the seed into a shuffled
 * deck and four hands, using hashing alone so that any program can repeat it. CounterStream hashes
 * the seed with a rising counter into bytes, reads them as little-endian words, and draws bounded
 * numbers by refusing some words. shuffle feeds those draws to Fisher-Yates, and deal cuts the
 * result into hands.
 */
#include "engine/FairDeal.h"

#include <cstdint>
#include <utility>

namespace engine {

namespace {

// The byte stream SHA-256(seed || counter), counter 0, 1, 2, ...
class CounterStream {
public:
    explicit CounterStream(const fair::Digest& seed) : seed(seed) {}

    uint32_t nextWord() {
        uint32_t word = 0;
        for (int i = 0; i < 4; ++i) {
            word |= static_cast<uint32_t>(nextByte()) << (8 * i);
        }
        return word;
    }

    // A number below n, without modulo bias.
    int below(uint32_t n) {
        const uint64_t range = uint64_t{1} << 32;
        // Refused words are those in the last, incomplete run of n; for n = 40, 2^32 mod 40 is 16,
        // so the limit is 4294967280 and only the 16 highest words are drawn again.
        const uint64_t limit = range - range % n;
        for (;;) {
            const uint32_t word = nextWord();
            if (word < limit) {
                return static_cast<int>(word % n);
            }
        }
    }

private:
    uint8_t nextByte() {
        if (used == block.size()) {
            uint8_t count[8];
            for (int i = 0; i < 8; ++i) {
                count[i] = static_cast<uint8_t>(counter >> (8 * i));
            }
            block = fair::sha256({seed, count});
            ++counter;
            used = 0;
        }
        return block[used++];
    }

    const fair::Digest& seed;
    fair::Digest block{};
    // Starting full makes the first byte asked for hash counter 0.
    std::size_t used = fair::DigestBytes;
    uint64_t counter = 0;
};

} // namespace

FairDeal::Digest FairDeal::commitment(const Digest& secret) {
    return fair::sha256(secret);
}

FairDeal::Digest FairDeal::seed(const Digest& owner, const std::vector<Digest>& guests) {
    std::vector<uint8_t> bytes(owner.begin(), owner.end());
    for (const Digest& guest : guests) {
        bytes.insert(bytes.end(), guest.begin(), guest.end());
    }
    return fair::sha256(bytes);
}

Deck FairDeal::shuffle(const Digest& seed) {
    Deck deck;
    for (int suit = 0; suit < SuitCount; ++suit) {
        for (int value = 0; value < ValueCount; ++value) {
            deck[suit * ValueCount + value] = Card(suit, value);
        }
    }
    CounterStream stream(seed);
    for (int i = DeckSize - 1; i > 0; --i) {
        std::swap(deck[i], deck[stream.below(static_cast<uint32_t>(i + 1))]);
    }
    return deck;
}

Hands FairDeal::deal(const Digest& seed) {
    const Deck deck = shuffle(seed);
    Hands hands;
    for (int k = 0; k < DeckSize; ++k) {
        hands[k / HandSize].push_back(deck[k]);
    }
    return hands;
}

} // namespace engine

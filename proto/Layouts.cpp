/*
 * Converts integers, texts, cards, moves, hands and digests to and from message data. Every
 * integer passes through putInt32 and getInt32, which fix little-endian order whatever the host's
 * order is. The card forms share putCards and getCards and differ only in the size each decoder
 * demands before getCards checks every card.
 */
#include "proto/Layouts.h"

#include <algorithm>

namespace msg {

void putInt32(uint8_t* out, int32_t value) {
    // Shifts are done on the unsigned bits, so negative values are well defined: -1 becomes FF FF
    // FF FF.
    auto bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        out[i] = static_cast<uint8_t>(bits >> (8 * i));
    }
}

int32_t getInt32(const uint8_t* in) {
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) {
        bits |= static_cast<uint32_t>(in[i]) << (8 * i);
    }
    // The reverse cast turns bytes FF FF FF FF back into -1.
    return static_cast<int32_t>(bits);
}

Block encodeInt(int32_t value) {
    Block block = Block::allocate(INT_BYTES);
    putInt32(block.bytesPtr(), value);
    return block;
}

std::optional<int32_t> decodeInt(const void* data, uint32_t size) {
    if (!data || size != INT_BYTES) {
        return std::nullopt;
    }
    return getInt32(static_cast<const uint8_t*>(data));
}

Block encodeText(const std::string& text) {
    // The + 1 carries the terminating zero that c_str supplies.
    return Block::copyOf(text.c_str(), static_cast<uint32_t>(text.size() + 1));
}

std::string decodeText(const void* data, uint32_t size) {
    if (!data) {
        return {};
    }
    const char* chars = static_cast<const char*>(data);
    // The text ends at the first zero, so data holding "ab", a zero and "c" decodes to "ab".
    return std::string(chars, std::find(chars, chars + size, '\0'));
}

namespace {

void putCards(uint8_t* out, const engine::CardVector& cards) {
    for (const engine::Card& card : cards) {
        putInt32(out, card.suit);
        putInt32(out + 4, card.value);
        out += CARD_BYTES;
    }
}

// Cards back to back; none may be outside the deck or appear twice.
std::optional<engine::CardVector> getCards(const void* data, uint32_t size) {
    // The size is checked before anything is read: a nonzero multiple of 8, at most 8 bytes per
    // deck card.
    if (!data || size == 0 || size % CARD_BYTES != 0 ||
        size > CARD_BYTES * static_cast<uint32_t>(engine::DeckSize)) {
        return std::nullopt;
    }
    const auto* in = static_cast<const uint8_t*>(data);
    engine::CardVector cards;
    for (uint32_t offset = 0; offset < size; offset += CARD_BYTES) {
        engine::Card card(getInt32(in + offset), getInt32(in + offset + 4));
        // One card outside the deck, or one repeated anywhere in the list, refuses the whole list.
        if (!card.isValid() || std::find(cards.begin(), cards.end(), card) != cards.end()) {
            return std::nullopt;
        }
        cards.push_back(card);
    }
    return cards;
}

Block encodeCards(const engine::CardVector& cards) {
    Block block = Block::allocate(static_cast<uint32_t>(cards.size()) * CARD_BYTES);
    putCards(block.bytesPtr(), cards);
    return block;
}

} // namespace

Block encodeCard(const engine::Card& card) {
    return encodeCards({card});
}

std::optional<engine::Card> decodeCard(const void* data, uint32_t size) {
    // The exact size is checked first, so a longer list is refused rather than cut to its first
    // card.
    if (size != CARD_BYTES) {
        return std::nullopt;
    }
    auto cards = getCards(data, size);
    return cards ? std::optional<engine::Card>(cards->front()) : std::nullopt;
}

Block encodeMove(const engine::CardVector& move) {
    return encodeCards(move);
}

std::optional<engine::CardVector> decodeMove(const void* data, uint32_t size) {
    return getCards(data, size);
}

Block encodeHand(const engine::CardVector& hand) {
    return encodeCards(hand);
}

std::optional<engine::CardVector> decodeHand(const void* data, uint32_t size) {
    // Exactly HandSize cards; getCards then checks each one.
    if (size != HAND_BYTES) {
        return std::nullopt;
    }
    return getCards(data, size);
}

Block encodeDigest(const DigestBytes& digest) {
    return Block::copyOf(digest.data(), DIGEST_BYTES);
}

std::optional<DigestBytes> decodeDigest(const void* data, uint32_t size) {
    if (!data || size != DIGEST_BYTES) {
        return std::nullopt;
    }
    DigestBytes digest;
    std::copy_n(static_cast<const uint8_t*>(data), DIGEST_BYTES, digest.begin());
    return digest;
}

} // namespace msg

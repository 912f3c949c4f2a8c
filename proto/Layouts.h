#pragma once

#include "proto/Block.h"
#include "proto/Card.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// The data layouts of the messages. Integers are signed 32-bit little-endian;
// a card is its suit then its value; a move is the played card and the table
// cards it takes; a hand is ten cards; a text is its bytes and a zero. The
// encoders return blocks ready to post with their exact byte counts. The
// decoders read only the bytes they are given and refuse what is malformed,
// including cards outside the deck, so data from a connection can be trusted
// once decoded.
namespace msg {

inline constexpr uint32_t INT_BYTES = 4;
inline constexpr uint32_t CARD_BYTES = 8;
inline constexpr uint32_t HAND_BYTES = CARD_BYTES * engine::HandSize;
// A commitment or the secret bytes of a fair deal.
inline constexpr uint32_t DIGEST_BYTES = 32;
using DigestBytes = std::array<uint8_t, DIGEST_BYTES>;

void putInt32(uint8_t* out, int32_t value);
int32_t getInt32(const uint8_t* in);

Block encodeInt(int32_t value);
std::optional<int32_t> decodeInt(const void* data, uint32_t size);

Block encodeText(const std::string& text);
// The bytes up to the first zero, or all of them when there is none.
std::string decodeText(const void* data, uint32_t size);

Block encodeCard(const engine::Card& card);
std::optional<engine::Card> decodeCard(const void* data, uint32_t size);

// A move holds one to forty distinct cards.
Block encodeMove(const engine::CardVector& move);
std::optional<engine::CardVector> decodeMove(const void* data, uint32_t size);

Block encodeHand(const engine::CardVector& hand);
std::optional<engine::CardVector> decodeHand(const void* data, uint32_t size);

Block encodeDigest(const DigestBytes& digest);
std::optional<DigestBytes> decodeDigest(const void* data, uint32_t size);

} // namespace msg
